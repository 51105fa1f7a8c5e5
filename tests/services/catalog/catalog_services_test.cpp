/*
 * Follows downloaded bundles and catalog assets from their request to their release. Bundles are
 * declared in a catalog file, fetched through S3BundleProvider from a scripted client, a real
 * local server or the disk, and checked against a CRC. Graph actions and components then load,
 * clone and show the assets, while counters in Pennant and the validity of load handles tell what
 * is still held. Declare has to come before Download, which finds the bundle by its label.
 */
#include <zip.h>
#include <zlib.h>

#include <thread>

#include "base/run_state.h"
#include "engine/render/sprite_renderer.h"
#include "platform/files.h"
#include "platform/net/curl_http_client.h"
#include "services/catalog/catalog_components.h"
#include "services/catalog/object_async_op_releaser.h"
#include "services/catalog/s3_bundle_provider.h"
#include "services/services_test.h"
#include "support/process/node_peer.h"
#include "support/temp_folder.h"

namespace tilehaven::services {
namespace {

using platform::HttpResponse;
using test::CountLogged;
using test::Logged;
using testing::ElementsAre;

// An asset that counts its own enabling and disabling, so that enabled minus disabled is the
// number of pennants still held.
class Pennant final : public engine::Asset {
  DECLARE_CLASS(Pennant, engine::Asset);

  struct Count {
    int enabled = 0;
    int disabled = 0;
  };
  void OnEnable() override { ++PerRun<Count>().enabled; }
  void OnDisable() override { ++PerRun<Count>().disabled; }
};
DEFINE_CLASS(Pennant, "Pennant");

class CatalogServicesTest : public test::ServicesTest {
 public:
  CatalogServicesTest() {
    registries.assets.Add<Pennant>();
    catalog.AddFile("t/flags.xml", "<Assets labels='flags'><Pennant name='red'/><Pennant name='blue'/></Assets>");
    catalog.AddFile("t/kite.xml", "<Template name='Kite'/>");
    platform.Settings().dataDir = folder / "data";
    // The handler reads the reply member at each request, so a test can change the answer between
    // two downloads. Unless it does, a request is answered with status 500.
    platform.Http().handler = [this](const platform::HttpRequest&) { return reply; };
    Spawn("<Object><AddS3BundleProvider/></Object>");
  }

  // Writes an archive with one file and returns its bytes. libzip does not copy the buffer and
  // reads it in zip_close, so the text must live until then; it is a literal and does. The bytes
  // can be read back only after the close.
  std::string WriteBundle() const {
    constexpr std::string_view PENNANT = "<Pennant/>";
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE, nullptr);
    zip_file_add(archive, "spring.xml", zip_source_buffer(archive, PENNANT.data(), PENNANT.size(), 0), 0);
    zip_close(archive);
    return platform::ReadFile(file).value();
  }
  // The CRC is taken from the real archive, so any other body, such as "broken", is rejected. The
  // size is merely declared: 25 MB serves the speed calculation, and the archive is far smaller.
  std::string Declaration(std::string_view url, int retries) const {
    return Format(R"(<Catalog><Bundle name="spring" url="{0}" retries="{1}" crc="{2}" hash="ab"
        size="25000000" timeout="20" provider="Nimbra.Catalog.Custom.S3BundleProvider">
      <File path="spring.xml" labels="season"/></Bundle></Catalog>)",
                  url, retries, crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
  }
  void Declare(std::string_view url, int retries) { catalog.AddFile("t/bundles.xml", Declaration(url, retries)); }
  static test::TestGraph Download() {
    return Enter(R"(<DownloadDependencies labelName="season" waitUntilLoaded="true" onComplete="a" onError="b"
                      errorCode="$error" percentage="$number" downloadSpeedFormatted="$x"/>)");
  }
  bool RunToEnd(const test::TestGraph& graph) {
    return RunUntil([&] { return graph.State() != "Start"; }, 120);
  }
  static bool IsCached() { return std::filesystem::exists(engine::CachedBundlePath("ab").value()); }

  // The order of these members matters, since they are initialized from top to bottom: the file
  // path needs the folder, and WriteBundle, which fills bytes, needs the file path.
  test::TempFolder folder;
  std::filesystem::path file = folder / "spring.zip";
  std::string bytes = WriteBundle();
  sim::HttpReply reply{HttpResponse::Answer(500)};
  Pennant::Count& pennants = PerRun<Pennant::Count>();
};

TEST_F(CatalogServicesTest, ABundleComesWithProgressFromARealServerThatFirstGoesWrong) {
  test::NodePeer server("bundle_server.js", {"--file", file.string()});
  // The shared pointer shares ownership with nothing and only points at the dispatcher, which
  // stays the property of the platform. The real client must be in place before the download
  // starts.
  Provide<platform::HttpClient>(platform::MakeCurlHttpClient({std::shared_ptr<void>(), &platform.Dispatcher()}));
  Declare(Format("http://cdn.localhost:{0}/spring.zip", server.Port()), 3);

  const auto graph = Download();
  bool sawProgress = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        // Gives the server and the transfer real time, as the frames themselves need not wait for
        // either.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const float share = graph.Get<float>("number");
        // Remembers whether any frame saw a share strictly between 0.2 and 0.9. A progress that
        // jumps from nothing to done would leave it false.
        sawProgress |= share > 0.2f && share < 0.9f;
        return graph.State() != "Start";
      },
      120));
  EXPECT_EQ(graph.State(), "a") << Text(graph, "error");
  EXPECT_TRUE(sawProgress);
  EXPECT_TRUE(Logged("CRC does not match', retrying (2/3)..."));
  // Three retries make four attempts, two at the primary host and then two at the backup.
  for (const char* host : {"cdn.localhost", "cdn.localhost", "cdn-bck.localhost", "cdn-bck.localhost"}) {
    EXPECT_EQ(server.ReadLine(), host);
  }
  EXPECT_EQ(platform::ReadFile(engine::CachedBundlePath("ab").value()), bytes);
  EXPECT_EQ(Settle("<InstantiateAssetRecord address='spring' waitForInstantiated='true' onCompleted='a'/>").State(),
            "a");
}

TEST_F(CatalogServicesTest, AHostThatIsTooSlowIsGivenUpAfterTheBackup) {
  reply = sim::HttpReply::Silence();
  Declare("https://cdn.test/spring.zip", 2);
  const auto graph = Download();
  ASSERT_TRUE(RunToEnd(graph));
  EXPECT_EQ(
      Text(graph, "error"),
      "RemoteAssetBundleProvider unable to load from url https://cdn-bck.test/spring.zip, result='Request timeout'.");
  // Two retries make three attempts: two at the primary host and the last at the backup, whose
  // address stands in the final error.
  EXPECT_EQ(CountLogged("Web request https://cdn.test/spring.zip failed"), 2);
  EXPECT_EQ(platform.Http().requests.size(), 3u);
  EXPECT_FALSE(IsCached());
}

TEST_F(CatalogServicesTest, ALocalFileIsReadWithoutARequest) {
  // The url is relative, so the archive is looked for beside this catalog file in the temporary
  // folder.
  folder.Write("bundles.xml", Declaration("spring.zip", 3));
  engine::Catalog local;
  local.Open(folder.Path());
  // The component in the constructor serves the fixture's catalog. This one is a separate catalog
  // and needs a provider of its own.
  local.AddProvider(MakeShared<S3BundleProvider>());
  const auto load = local.Load<Pennant>("spring");
  RunFrames(8);
  EXPECT_TRUE(load.Succeeded()) << load.ErrorText();
  EXPECT_TRUE(platform.Http().requests.empty());
}

TEST(SecondaryLocationTest, ChangesOnlyTheFirstLabelOfTheHost) {
  for (const auto& [primary, backup] : {std::pair{"https://a.b.c/d.zip?e=f.g", "https://a-bck.b.c/d.zip?e=f.g"},
                                        {"http://host:81/d.zip", "http://host-bck:81/d.zip"},
                                        {"http://u.v:w@host/d.zip", "http://u.v:w@host-bck/d.zip"},
                                        {"http://host/d@2x.zip", "http://host-bck/d@2x.zip"},
                                        {"http://host/d.zip", "http://host-bck/d.zip"}}) {
    EXPECT_EQ(S3AssetBundleResource::ComputeSecondaryLocation(primary), backup);
  }
}

TEST_F(CatalogServicesTest, TheSpeedOfARepeatedDownloadStartsAfresh) {
  // The first sample spans five frames, in which a tenth of the 25 MB arrives, or nothing from a slow host.
  frameSeconds = 0.0625;
  Declare("https://cdn.test/spring.zip", 0);
  const auto graph = Download();
  // The second round repeats the first one's numbers, so time or bytes carried over from the round
  // before would show as another speed. The third would betray a speed that was kept.
  for (const auto& [seconds, speed] : {std::pair{1.6, "8.00MB/s"}, {1.6, "8.00MB/s"}, {10, "0.00KB/s"}}) {
    // The wrong body fails the CRC, and with no retries each round ends after one request. Since
    // no bundle is accepted, the next round has to download again.
    reply = {HttpResponse::Answer(200, "broken"), TimeSpan::FromSeconds(seconds)};
    ASSERT_TRUE(RunUntil([&] { return !Text(graph, "x").empty(); }));
    EXPECT_EQ(Text(graph, "x"), speed);
    ASSERT_TRUE(RunToEnd(graph));
    // The old speed has to be cleared before the restart, or the next wait would end at once on
    // the text of the previous round.
    graph.Get<std::string>("x").clear();
    graph.Raise("again");
  }
}

TEST_F(CatalogServicesTest, RecordsAreClonedAndReleasedOrElseKept) {
  const std::string action = R"(<InstantiateAllAssetRecords label="flags" waitForInstantiated="true" onCompleted="a"
                                  verbose="true" cloneAfterInstantiate="{0}"/>)";
  EXPECT_EQ(Settle(Format(action, "true")).State(), "a");
  EXPECT_TRUE(Logged("AssetRecords with label flags instantiated and cloned. Total 2 objects"));
  // Two records are loaded and two copies made, which is four enabled. The two originals are
  // released after the cloning, which is two disabled.
  EXPECT_THAT((std::array{pennants.enabled, pennants.disabled}), ElementsAre(4, 2));
  Settle(Format(action, "false"));
  // Without cloning, the two records are loaded again and kept: enabled rises from 4 to 6, while
  // disabled stays at 2.
  EXPECT_THAT((std::array{pennants.enabled, pennants.disabled}), ElementsAre(6, 2));
}

TEST_F(CatalogServicesTest, AnActionThatDoesNotWaitRaisesNothingAndOutlivesItsGraph) {
  EXPECT_EQ(Settle("<InstantiateAssetRecord address='nowhere' onError='b'/>").State(), "Start");
  // The graph is destroyed right after the request. The load still ends, and both records stay
  // enabled.
  Enter("<InstantiateAllAssetRecords label='flags'/>").owner->DestroyNow();
  RunFrames(8);
  EXPECT_EQ(pennants.enabled - pennants.disabled, 2);
}

TEST_F(CatalogServicesTest, AFailedLoadIsAnErrorEvent) {
  // Each text ends in the name of the waiting attribute, which the format below completes with
  // ='true'; without waiting, no error event would be raised. Besides unknown names there are two
  // of the wrong kind: t/kite is a template and no record, t/flags/red a record and no template.
  for (const char* action : {"InstantiateAllAssetRecords label='nowhere' waitForInstantiated",
                             "InstantiateAssetRecord address='t/kite' waitForInstantiated",
                             "InstantiateSceneObject address='t/flags/red' waitForInstantiated",
                             "DownloadDependencies labelName='nowhere' waitUntilLoaded"}) {
    const auto graph = Settle(Format("<{0}='true' onError='b' errorCode='$error'/>", action));
    EXPECT_EQ(graph.State(), "b") << action;
    EXPECT_NE(Text(graph, "error"), "") << action;
  }
}

TEST_F(CatalogServicesTest, TemplatesAreCopiedByActionAndByComponent) {
  Spawn("<Object><InstantiateSceneObject address='t/kite' verbose='true'/></Object>");
  const auto graph =
      Settle("<InstantiateSceneObject address='t/kite' waitForInstantiated='true' verbose='true' onCompleted='a'/>");
  EXPECT_EQ(graph.State(), "a");
  EXPECT_EQ(CountLogged("SceneObject Kite instantiated"), 2);
}

TEST_F(CatalogServicesTest, ACopyThatWasNeverActiveStillReleasesItsTemplate) {
  // The copy starts inactive as well, so the release cannot depend on the object ever having been
  // enabled.
  catalog.AddFile("asleep.xml", R"(<Template active="false"/>)");
  const auto load = catalog.Load<engine::SceneObject>("asleep");
  ASSERT_TRUE(RunUntil([&] { return load.IsDone(); }));
  ObjectAsyncOpReleaser::CopyHolding(load)->Destroy();
  RunFrames(2);
  // The test still holds its handle here, so it is the destroyed copy that gives up the template,
  // not the end of the last handle.
  EXPECT_FALSE(load.IsValid());
}

TEST_F(CatalogServicesTest, ASpriteStaysAfterAFailedLoadAndIsReleasedWithItsObject) {
  const auto object = Spawn("<Object><SpriteRenderer/><CatalogSprite/></Object>");
  const auto sprite = object->Get<CatalogSprite>();
  // The first address is found and the second is not. After the failure the renderer must still
  // have the sprite of the first.
  for (const char* address : {"art/avatars/cat", "nowhere"}) {
    sprite->LoadAsset(address);
    RunFrames(3);
    EXPECT_TRUE(object->Get<engine::SpriteRenderer>()->GetSprite());
  }
  EXPECT_TRUE(test::TakeError("Unable to load Catalog Sprite: nowhere"));
  // Taken before the object is destroyed, because the component cannot be asked for it afterwards.
  const engine::LoadHandle load = sprite->LastHandle();
  EXPECT_TRUE(load.IsValid());
  object->DestroyNow();
  EXPECT_FALSE(load.IsValid());
}

}  // namespace

}  // namespace tilehaven::services

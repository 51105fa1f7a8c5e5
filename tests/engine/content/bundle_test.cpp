/*
 * Checks how the catalogue gets assets out of zip bundles: by download, from the cache on disk,
 * from a local file or through a provider of its own. The fixture packs a real zip into a
 * temporary folder and lets the simulated HTTP service answer with `reply`, which a test may
 * replace between loads. A test declares the bundle first, then loads from it and looks at the
 * result, the requests made and the cache folder.
 */
#include <zip.h>
#include <zlib.h>

#include "engine/content/bundle_provider.h"
#include "engine/content/content_test.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace tilehaven::engine::content_test {
namespace {

using platform::HttpResponse;
using testing::HasSubstr;

// Answers at once with the bundle that it was given, or with a failure.
class FixedProvider final : public BundleProvider, public BundleResource {
 public:
  std::string ProviderId() const override { return "Fixed"; }
  Shared<Bundle> GetAssetBundle() override { return bundle; }
  void Provide(ProvideHandle handle) override {
    asked.push_back(handle.Location());
    // The resource handed over is a copy of this provider, so it keeps the bundle of that moment
    // even if the test sets another one later.
    handle.Complete(bundle ? MakeShared<FixedProvider>(*this) : nullptr, bool(bundle));
  }
  // Called after a failed load as well, then with a null resource, which is noted as false.
  void Release(const BundleLocation*, Shared<BundleResource> resource) override { released.push_back(bool(resource)); }

  Shared<Bundle> bundle;
  std::vector<BundleLocation> asked;
  std::vector<bool> released;
};

class BundleTest : public ContentTest {
 public:
  BundleTest() {
    platform.Settings().dataDir = folder / "data";
    // The handler reads `reply` at each request, so assigning to it changes the next answer.
    platform.Http().handler = [this](const platform::HttpRequest&) { return reply; };
  }

  std::string Zip(const std::map<std::string, std::string>& files) const {
    const std::filesystem::path path = folder / "spring.zip";
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const auto& [name, bytes] : files) {
      // The last 0 leaves the buffer with the caller. libzip reads it only in zip_close, so
      // `files` has to stay alive and unchanged until then.
      zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
    }
    zip_close(archive);
    return platform::ReadFile(path).value();
  }

  static std::string Declaration(std::string_view attributes) {
    // The size is what the catalogue claims, not the length of the zip; GetDownloadSize reports
    // this 500.
    return Format(R"(<Catalog><Bundle name="spring" size="500" {0}>
      <File path="spring/poem.txt" labels="spring"/><File path="spring/style.xml" address="Spring" labels="spring"/>
    </Bundle></Catalog>)",
                  attributes);
  }
  void DeclareRemote(std::string_view attributes) {
    catalog.AddFile("t/bundles.xml", Declaration(Format("url='https://cdn.test/spring.zip' {0}", attributes)));
  }
  std::string CrcAttribute() const {
    return Format("crc='{0}'", crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
  }
  // With the error code, a folder that does not exist gives an end iterator, so the count is 0 and
  // nothing is thrown.
  int CachedFiles() const {
    std::error_code missing;
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder / "data/bundles", missing), {}));
  }

  test::TempFolder folder;
  // The order of these members matters: Zip writes into `folder`, and `reply` is made from
  // `bytes`. The entry "../x" is in the zip but not in the declaration.
  std::string bytes = Zip({{"spring/poem.txt", "rain"}, {"spring/style.xml", "<PaperStyle folds='2'/>"}, {"../x", ""}});
  sim::HttpReply reply{HttpResponse::Answer(200, bytes), TimeSpan::FromSeconds(1)};
};

TEST_F(BundleTest, IsDownloadedOnceAndThenComesFromTheCache) {
  // The hash is written as 00AB, yet the cache file is looked up below as "ab": case and leading
  // zeros make no difference.
  DeclareRemote("hash='00AB' timeout='9' redirects='2' " + CrcAttribute());
  EXPECT_EQ(Finish(catalog.GetDownloadSize("spring")).Result(), 500);
  EXPECT_THROW(catalog.LoadNow<Asset>("Spring"), Error);

  const PlainLoad download = catalog.DownloadDependencies("spring");
  const auto style = catalog.Load<PaperStyle>("Spring");
  // The answer takes one second, so after 0.6 the download is about half done and nothing may be
  // in the cache yet.
  RunSeconds(0.6);
  EXPECT_NEAR(download.Progress(), 0.5, 0.25);
  EXPECT_EQ(CachedFiles(), 0);
  EXPECT_EQ(Finish(style).Result()->folds, 2);
  EXPECT_TRUE(download.Succeeded());
  EXPECT_EQ(platform.Http().requests.at(0).timeout, std::chrono::seconds(9));
  EXPECT_EQ(platform.Http().requests.at(0).redirectLimit, 2);

  // Both loads are given back first. The poem must then come without another request, which the
  // count of 1 at the end shows.
  download.Release();
  style.Release();
  RunFrames();
  EXPECT_EQ(platform::ReadFile(CachedBundlePath("ab").value()), bytes);
  EXPECT_EQ(Finish(catalog.GetDownloadSize("spring")).Result(), 0);
  EXPECT_EQ(Finish(catalog.Load<TextAsset>("spring/poem")).Result()->Text(), "rain");
  EXPECT_EQ(platform.Http().requests.size(), 1u);
}

TEST_F(BundleTest, ABadAnswerIsAnErrorThatIsNotCachedAndIsTriedAgain) {
  DeclareRemote("hash='ab' " + CrcAttribute());
  // The second answer has status 200 and the whole zip plus one byte, so it is left to the
  // checksum to refuse it.
  for (const HttpResponse& response : {HttpResponse::Answer(404), HttpResponse::Answer(200, bytes + "x")}) {
    reply = response;
    EXPECT_EQ(Finish(catalog.Load<Asset>("Spring")).Status(), LoadStatus::Failed);
    EXPECT_EQ(CachedFiles(), 0);
  }
  reply = HttpResponse::Answer(200, bytes);
  EXPECT_TRUE(Finish(catalog.Load<Asset>("Spring")).Succeeded());
}

TEST_F(BundleTest, WithoutACrcAnUnreadableBodyIsStillAnError) {
  DeclareRemote("hash='ab'");
  // A zip keeps its directory at the end, so the first half of one cannot be opened either.
  for (const std::string& body : {std::string(), std::string("<html>"), bytes.substr(0, bytes.size() / 2)}) {
    reply = HttpResponse::Answer(200, body);
    EXPECT_THAT(Finish(catalog.DownloadDependencies("spring")).ErrorText(), HasSubstr("not a zip file"));
  }
  EXPECT_EQ(CachedFiles(), 0);
}

TEST_F(BundleTest, ADamagedCacheFileIsReplaced) {
  DeclareRemote("hash='ab'");
  folder.Write(CachedBundlePath("ab").value(), "damaged");
  EXPECT_TRUE(Finish(catalog.Load<Asset>("Spring")).Succeeded());
  EXPECT_EQ(platform::ReadFile(CachedBundlePath("ab").value()), bytes);
}

TEST_F(BundleTest, AHashIsNeverAPath) {
  DeclareRemote("hash='../../escape'");
  EXPECT_TRUE(Finish(catalog.Load<Asset>("Spring")).Succeeded());
  // The load itself works, but nothing is cached under such a hash: not even the data folder is
  // made.
  EXPECT_FALSE(std::filesystem::exists(folder / "data"));
}

TEST_F(BundleTest, ALocalOneIsReadInPlace) {
  // The url is relative to the opened folder, where Zip left spring.zip when `bytes` was made.
  // Nothing has to be downloaded, so the size is 0 in spite of the declared 500.
  folder.Write("bundles.xml", Declaration("url='spring.zip'"));
  Catalog own;
  own.Open(folder.Path());
  EXPECT_EQ(Finish(own.GetDownloadSize("spring")).Result(), 0);
  EXPECT_EQ(Finish(own.LoadAll<Asset>("spring")).Result().size(), 2u);
  EXPECT_TRUE(platform.Http().requests.empty());
}

TEST_F(BundleTest, GoesThroughTheProviderThatItNames) {
  DeclareRemote("provider='Fixed' retries='3'");
  EXPECT_THAT(Finish(catalog.Load<Asset>("Spring")).ErrorText(), HasSubstr("no provider \"Fixed\""));

  const auto provider = MakeShared<FixedProvider>();
  catalog.AddProvider(provider);
  EXPECT_THAT(Finish(catalog.Load<Asset>("Spring")).ErrorText(), HasSubstr("could not be loaded"));
  provider->bundle = MakeShared<Bundle>(bytes, 0);
  const auto load = Finish(catalog.Load<Asset>("Spring"));
  EXPECT_TRUE(load.Succeeded());
  // Index 1 is the successful load. The first load found no provider and asked nobody; the second
  // was asked at index 0 and failed, which accounts for the single false in `released`.
  EXPECT_EQ(provider->asked.at(1).options.value().retryCount, 3);
  EXPECT_THAT(provider->released, testing::ElementsAre(false));

  load.Release();
  RunFrames();
  EXPECT_THAT(provider->released, testing::ElementsAre(false, true));
}

TEST_F(BundleTest, ARunCanEndDuringADownload) {
  DeclareRemote("");
  const auto load = catalog.Load<Asset>("Spring");
  // The callback holds a copy of the load, so the test ends with the load still held and under
  // way. Three frames are far less than the second that the answer takes.
  load.Then(NO_OWNER, [load](const auto&) { ADD_FAILURE() << "the answer never came"; });
  RunFrames(3);
  EXPECT_FALSE(load.IsDone());
}

}  // namespace
}  // namespace tilehaven::engine::content_test

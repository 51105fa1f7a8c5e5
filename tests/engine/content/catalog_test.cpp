/*
 * Checks the catalogue from indexing a folder to building scenes and templates out of it. The
 * tests add files from memory or open a temporary folder, ask for assets by address or label, and
 * run frames until the loads end. The journal shows when data assets come and go, and Describe
 * turns the running world into lines, so that a scene built again can be compared with its first
 * build. Several tests change a file or the set of classes in between, to show that nothing kept
 * from before stands in for it.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "base/run_state.h"
#include "engine/canvas/rectangle.h"
#include "engine/content/content_test.h"
#include "engine/content/field_reader.h"
#include "support/temp_folder.h"

namespace tilehaven::engine::content_test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Shares the short name Lamp with Test.Lights.Lamp. It is registered only inside the tests that
// need the clash, because from then on a plain Lamp element is ambiguous and scenes that use it
// fail.
class OtherLamp final : public Component {
  DECLARE_CLASS(OtherLamp, Component);
};
DEFINE_CLASS(OtherLamp, "Test.Other.Lamp");

// Every object of the running scene in order, with its components and what they were given.
std::vector<std::string> Describe(const World& world) {
  std::vector<std::string> lines;
  // A lambda has no name for itself inside its own body, so it is passed in as `self`. Parents
  // come before their children, and components are listed in the order in which they sit on the
  // object; those that are neither lamps nor rectangles are left out.
  const auto describe = [&](const auto& self, const SceneObject& object) -> void {
    std::string line = object.Path();
    for (int i = 0; i < object.ComponentCount(); ++i) {
      const Component& component = object.ComponentAt(i);
      if (const auto* lamp = dynamic_cast<const Lamp*>(&component)) {
        line += Format(" Lamp({0} W, twin {1})", lamp->watts, lamp->twin ? lamp->twin->Owner().Path() : "none");
      } else if (const auto* rectangle = dynamic_cast<const Rectangle*>(&component)) {
        line += Format(" Rectangle({0} x {1})", rectangle->Size().x, rectangle->Size().y);
      }
    }
    lines.push_back(line);
    for (int i = 0; i < object.ChildCount(); ++i) self(self, object.ChildAt(i));
  };
  for (const Handle<SceneObject>& root : world.Roots()) describe(describe, *root);
  return lines;
}

class CatalogTest : public ContentTest {
 public:
  CatalogTest() {
    // The label on the outer element counts for all three entries, besides any of their own. A
    // name gives an address below the file, such as t/styles/paper, while an explicit address like
    // T_DEFAULT is used as it stands.
    catalog.AddFile("t/styles.xml", R"(<Assets labels="t_styles">
      <PaperStyle name="paper" folds="3"/>
      <LampStyle address="T_DEFAULT" labels="t_default"/>
      <Template name="post"><Lamp watts="5"/></Template>
    </Assets>)");
  }
};

TEST_F(CatalogTest, IndexesAFolderByItself) {
  const test::TempFolder folder;
  // The three bytes in front are a UTF-8 byte order mark, which must not show up in the text.
  folder.Write("texts/en.json", "\xEF\xBB\xBF{}");
  folder.Write("texts/cn.tsv", "a\tb");
  folder.Write("texts/cn.border", "");
  folder.Write("texts/en.xml",
               "<?xml version='1.0'?><!-- a > <b> --><LampStyle name='a>b' address='English' labels='x'/>");
  folder.Write("lists.xml", R"(<Catalog><Label name="x" of="texts/c*"/><Alias address="Book" of="texts"/></Catalog>)");
  // A link to a file is a file; a link to a folder is not entered.
  std::filesystem::create_symlink("texts/cn.tsv", folder.Path() / "linked.tsv");
  // The target of a symbolic link is resolved from the folder that holds the link, so "texts"
  // works whatever the working directory is.
  std::filesystem::create_symlink("texts", folder.Path() / "again");
  Catalog own;
  own.Open(folder.Path());

  EXPECT_EQ(own.LoadNow<TextAsset>("texts/en")->Text(), "{}");
  // The json and the xml file share the address texts/en, and the class asked for decides between
  // them. The xml one can also be had as English, and both ways give the same object.
  EXPECT_EQ(own.LoadNow<LampStyle>("texts/en"), own.LoadNow<LampStyle>("English"));
  EXPECT_EQ(own.LoadNow<TextAsset>("Book[cn]")->Name(), "cn");
  EXPECT_THAT(own.Locate("x"), ElementsAre("texts/cn", "English"));
  EXPECT_EQ(own.LoadNow<TextAsset>("linked")->Text(), "a\tb");
  // None of these is another spelling of an address: not a path with dots, a file extension, an
  // unknown name in an alias, a catalogue file or a way through the linked folder.
  for (const char* address : {"texts/../texts/en", "texts/en.json", "Book[none]", "lists", "again/cn", ""}) {
    EXPECT_FALSE(own.HasAddress(address)) << address;
  }
  EXPECT_THAT(own.CheckAll(), IsEmpty());
}

// Each start of the application opens the content again, and what the last start kept must not stand in for a file
// that was changed in between, even one of the same size and times.
TEST_F(CatalogTest, ACatalogueOpenedAgainReadsAChangedFileAnew) {
  const test::TempFolder folder;
  const std::filesystem::path file = folder.Write("lamps/desk.xml", "<LampStyle labels='desk' brightness='1'/>");
  folder.Write("lamps/set.xml", "<Assets><LampStyle name='hall' labels='hall' brightness='3'/></Assets>");
  // Only files left alone for a while are kept.
  std::this_thread::sleep_for(std::chrono::milliseconds(2600));
  // Has to be read before the file is rewritten, since these are the times that are put back
  // later.
  struct stat old;
  ASSERT_EQ(stat(file.c_str(), &old), 0);
  // The first round reads the files, and the second may use what the first one kept. Both must
  // give the same answers.
  for (int start = 0; start < 2; ++start) {
    Catalog first;
    first.Open(folder.Path());
    EXPECT_EQ(first.LoadNow<LampStyle>("lamps/desk")->brightness, 1);
    EXPECT_THAT(first.Locate("desk"), ElementsAre("lamps/desk"));
    EXPECT_EQ(first.LoadNow<LampStyle>("lamps/set/hall")->brightness, 3);
    EXPECT_THAT(first.Locate("hall"), ElementsAre("lamps/set/hall"));
  }

  // Each replacement is as long as the old text: desk and lamp have four letters, as do hall and
  // room, and the brightness stays one digit. The size therefore gives nothing away.
  folder.Write("lamps/desk.xml", "<LampStyle labels='lamp' brightness='2'/>");
  folder.Write("lamps/set.xml", "<Assets><LampStyle name='hall' labels='room' brightness='4'/></Assets>");
  // Puts back the access and modification times of desk.xml only. The change time cannot be set
  // this way and moves on by itself, so it still differs from the one before.
  const timespec times[2] = {old.st_atim, old.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  Catalog second;
  second.Open(folder.Path());
  EXPECT_EQ(second.LoadNow<LampStyle>("lamps/desk")->brightness, 2);
  EXPECT_THAT(second.Locate("lamp"), ElementsAre("lamps/desk"));
  EXPECT_THAT(second.Locate("desk"), IsEmpty());
  EXPECT_THAT(second.Locate("room"), ElementsAre("lamps/set/hall"));
  EXPECT_EQ(second.LoadNow<LampStyle>("lamps/set/hall")->brightness, 4);
  EXPECT_THAT(second.Locate("hall"), IsEmpty());
}

TEST_F(CatalogTest, CheckAllReportsEveryFault) {
  const test::TempFolder folder;
  folder.Write("a.xml", "<LampStyle address='Same'/>");
  folder.Write("b.xml", "<LampStyle address='Same'/>");
  folder.Write("c.xml", "<Scene>\n<Object><Candle/></Object></Scene>");
  folder.Write("d.xml", "<LampStyle");
  folder.Write("e.xml", "<Catalog><Label name='x' of='none/*'/></Catalog>");
  folder.Write("f.xml", "<Catalog><Bundle name='x' url='../outside.zip'/></Catalog>");
  folder.Write("g.xml", "<Catalog><Bundle name='y' url='y.zip'><File path='/etc/a.txt'/></Bundle></Catalog>");
  folder.Write("h.xml", "<Scene><Object name='fine'/></Scene>");
  Catalog own;
  own.Open(folder.Path());

  // The superset ignores the order and the count below rules out extras: six faults in b to g, and
  // none for a and h. In c.xml the line is 2 because a line break comes before the object.
  EXPECT_THAT(own.CheckAll(), testing::IsSupersetOf({HasSubstr("b.xml: the address \"Same\" is taken by a.xml"),
                                                     HasSubstr("c.xml:2: unknown component"),
                                                     HasSubstr("d.xml:1: malformed"), HasSubstr("e.xml:1: there is no"),
                                                     HasSubstr("f.xml:1: \"../outside.zip\" is not a path inside"),
                                                     HasSubstr("g.xml:1: \"/etc/a.txt\" is not a path inside")}));
  EXPECT_EQ(own.CheckAll().size(), 6u);
  // Checking must not leave objects of the scenes in the running world.
  EXPECT_EQ(world.ObjectCount(), 0);
}

TEST_F(CatalogTest, ALoadEndsInALaterFrameEvenWhenCached) {
  const auto note = [](const AssetLoad<Asset>& load) { PerRun<Journal>().lines.push_back(load.Result()->Name()); };
  AssetLoad<Asset> second;
  // The callback asks for the same asset by another form of its address. Although the asset is
  // there by then, the second load must not end within the same frame, or callers would see two
  // different orders of events.
  const auto first = catalog.Load<Asset>("t/styles/paper").Then(NO_OWNER, [&](const AssetLoad<Asset>& load) {
    note(load);
    second = catalog.Load<Asset>("t/styles[paper]");
  });
  EXPECT_EQ(first.Status(), LoadStatus::None);
  RunFrames();
  EXPECT_THAT(TakeJournal(), ElementsAre("+paper", "paper"));
  EXPECT_FALSE(second.IsDone());

  // On a load that is already done a callback still waits for a later frame, which is why the
  // journal is empty at first. The one bound to `gone` is dropped with its owner, so a single line
  // follows.
  first.Then(NO_OWNER, note);
  {
    const Lifetime gone;
    first.Then(&gone, note);
  }
  EXPECT_THAT(TakeJournal(), IsEmpty());
  RunFrames();
  EXPECT_THAT(TakeJournal(), ElementsAre("paper"));
  EXPECT_EQ(second.Result(), first.Result());
  EXPECT_EQ(second.Progress(), 1);
}

TEST_F(CatalogTest, TheLastReleaseUnloadsADataAsset) {
  const auto one = Finish(catalog.Load<LampStyle>("T_DEFAULT"));
  const auto other = Finish(catalog.LoadAll<LampStyle>("t_default"));
  // The clone adds the second "+T_DEFAULT" to the journal, as it is made under the old name before
  // SetName is called.
  catalog.Clone(one.Result())->SetName("clone");
  one.Acquire();
  one.Release();
  // `one` and `other` each hold the asset once. The second release of `other` must not use up the
  // hold of `one`, and an empty handle may be released without effect.
  other.Release();
  other.Release();
  LoadHandle().Release();
  EXPECT_THAT(TakeJournal(), ElementsAre("+T_DEFAULT", "+T_DEFAULT"));
  EXPECT_TRUE(one.IsValid());

  // The last hold is gone here, and the asset is unloaded at once, without a frame in between.
  one.Release();
  EXPECT_FALSE(one.IsValid());
  EXPECT_THAT(TakeJournal(), ElementsAre("-T_DEFAULT"));
}

TEST_F(CatalogTest, ResidentAssetsAndThoseInFieldsStay) {
  catalog.AddFile("t/stays.xml", R"(<LampStyle resident="true" fallback="T_DEFAULT"/>)");
  // Both loads are released, yet no line with a minus follows: the resident asset stays by itself,
  // and its fallback field keeps T_DEFAULT. The fallback is also loaded first, before the asset
  // that names it.
  Finish(catalog.Load<Asset>("t/stays")).Release();
  Finish(catalog.Load<Asset>("T_DEFAULT")).Release();
  EXPECT_THAT(TakeJournal(), ElementsAre("+T_DEFAULT", "+stays"));
}

TEST_F(CatalogTest, AnEarlyReleaseCallsTheLoadOff) {
  const AssetRef<LampStyle> reference("T_DEFAULT");
  reference.Hold().Then(NO_OWNER, [](const auto&) { ADD_FAILURE() << "it was released"; });
  // Holding again returns the load that is already held and adds no second hold, so one release is
  // enough to call it off.
  EXPECT_EQ(reference.Hold(), reference.Held());
  reference.Release();
  RunFrames(2);
  EXPECT_THAT(TakeJournal(), IsEmpty());
  EXPECT_TRUE(Finish(reference.Hold()).Succeeded());
}

TEST_F(CatalogTest, ALabelLoadsItsAssetsOfAClassInOrderOrNone) {
  // The label covers a template and two styles. Asking for SceneObject gives only the template,
  // and asking for LampStyle gives the other two, PaperStyle being one of them.
  EXPECT_EQ(Finish(catalog.LoadAll<SceneObject>("t_styles")).Result().size(), 1u);
  const auto styles = Finish(catalog.LoadAll<LampStyle>("t_styles"));
  EXPECT_EQ(styles.Result().size(), 2u);
  styles.Release();
  EXPECT_THAT(TakeJournal(), ElementsAre("+paper", "+T_DEFAULT", "-paper", "-T_DEFAULT"));

  catalog.AddFile("t/wrong.xml", R"(<LampStyle labels="t_styles" brightness="x"/>)");
  // One broken entry fails the whole request, and the journal stays empty: the two good styles are
  // not loaded for nothing.
  EXPECT_THAT(Finish(catalog.LoadAll<LampStyle>("t_styles")).ErrorText(), HasSubstr("t/wrong.xml:1"));
  EXPECT_THAT(TakeJournal(), IsEmpty());
}

// The labels are indexed at the first look, and again after each change, in the order of the files.
TEST_F(CatalogTest, ALabelGivesEachOfItsEntriesOnceInOrderAfterEveryChange) {
  // The label is written twice but must list the entry once. The file b is added before a, so the
  // result shows the order of adding and not that of the alphabet.
  catalog.AddFile("t/b.xml", R"(<LampStyle labels="t_lit, t_lit, t_other"/>)");
  catalog.AddFile("t/a.xml", R"(<LampStyle labels="t_lit"/>)");
  EXPECT_THAT(catalog.Locate("t_lit"), ElementsAre("t/b", "t/a"));
  EXPECT_THAT(catalog.Locate("t_other"), ElementsAre("t/b"));

  catalog.AddFile("t/c.xml", R"(<LampStyle labels="t_lit"/>)");
  // Adding a path again replaces the file, and the new text has no label, so t/a drops out while
  // t/c joins.
  catalog.AddFile("t/a.xml", R"(<LampStyle/>)");
  EXPECT_THAT(catalog.Locate("t_lit"), ElementsAre("t/b", "t/c"));
  EXPECT_FALSE(catalog.HasLabel("t_none"));

  catalog.AddFile("t/lists.xml", R"(<Catalog><Label name="t_lit" of="t/styles/*"/></Catalog>)");
  EXPECT_THAT(catalog.Locate("t_lit"), ElementsAre("t/styles/paper", "t/styles/post", "t/b", "t/c"));
  EXPECT_THAT(catalog.Locate("t_other"), ElementsAre("t/b"));
}

// Fields name the same asset over and over. One that a failed build made goes with the build, and is made again.
TEST_F(CatalogTest, AnAssetThatFieldsNameIsMadeOnceUnlessItsBuildFails) {
  catalog.AddFile("t/shade.xml", R"(<LampStyle brightness="4"/>)");
  catalog.AddFile("t/bad.xml", R"(<Scene><Object><Lamp style="t/shade" twin="none"/></Object></Scene>)");
  catalog.AddFile("t/good.xml", R"(<Scene>
    <Object name="a"><Lamp style="t/shade"/></Object><Object name="b"><Lamp style="t/shade"/></Object></Scene>)");

  // The style is named ahead of the twin that cannot be found, so the build fails with the style
  // already asked for. No trace of it may remain in the journal.
  EXPECT_FALSE(Finish(catalog.LoadScene("t/bad")).Succeeded());
  EXPECT_TRUE(test::TakeError("t/bad.xml:1"));
  EXPECT_THAT(TakeJournal(), IsEmpty());
  ASSERT_TRUE(Finish(catalog.LoadScene("t/good")).Succeeded());
  const Shared<LampStyle> style = world.Find("a")->Get<Lamp>()->style;
  ASSERT_TRUE(style);
  EXPECT_EQ(style->brightness, 4);
  EXPECT_EQ(world.Find("b")->Get<Lamp>()->style, style);
  EXPECT_EQ(catalog.LoadNow<LampStyle>("t/shade"), style);
  EXPECT_THAT(TakeJournal(), ElementsAre("+shade"));

  // `style` still holds the old object here. The new text must win all the same, so a replaced
  // file may not be answered with the asset made before.
  catalog.AddFile("t/shade.xml", R"(<LampStyle brightness="6"/>)");
  EXPECT_EQ(catalog.LoadNow<LampStyle>("t/shade")->brightness, 6);
}

TEST_F(CatalogTest, UnknownKeysFailTheRequest) {
  const std::vector<LoadHandle> loads = {catalog.Load<Asset>("t/none"), catalog.LoadAll<Asset>("t/none"),
                                         catalog.GetDownloadSize("t/none"), catalog.DownloadDependencies("t/none"),
                                         catalog.Instantiate("t/none")};
  for (const LoadHandle& load : loads) EXPECT_THAT(Finish(load).ErrorText(), HasSubstr("\"t/none\""));
  // The address exists, but its asset is not a text, which fails the load just as an unknown
  // address does.
  EXPECT_EQ(Finish(catalog.Load<TextAsset>("T_DEFAULT")).Status(), LoadStatus::Failed);
  EXPECT_FALSE(catalog.FindNow<Asset>("t/none"));
}

TEST_F(CatalogTest, InstantiatesUnderAParentThatIsStillThere) {
  const auto parent = SceneObject::Create("parent");
  const auto copy = Finish(catalog.Instantiate("t/styles/post", parent)).Result();
  EXPECT_EQ(copy->Path(), "parent/post");
  EXPECT_TRUE(copy->Get<Lamp>()->IsLive());

  // The parent goes after the request and before the load ends. The load must then fail and leave
  // no copy behind at the root.
  const auto orphan = catalog.Instantiate("t/styles/post", parent);
  parent->DestroyNow();
  EXPECT_FALSE(Finish(orphan).Succeeded());
  EXPECT_EQ(world.ObjectCount(), 0);
}

TEST_F(CatalogTest, ASceneReplacesTheRunningOneOnlyWhenWhole) {
  catalog.AddFile("t/good.xml", R"(<Scene address="Good Scene">
    <Object name="a"><Lamp twin="/post"/></Object><Include template="t/styles/post"/></Scene>)");
  catalog.AddFile("t/bad.xml", R"(<Scene><Object name="b"/><Object><Lamp twin="none"/></Object></Scene>)");
  const auto old = SceneObject::Create("old");

  // The object b comes before the fault in the file, yet it must not appear: the running scene is
  // left as it was until the new one is complete.
  EXPECT_FALSE(Finish(catalog.LoadScene("t/bad")).Succeeded());
  EXPECT_TRUE(test::TakeError("t/bad.xml:1"));
  EXPECT_THAT(world.Roots(), ElementsAre(old));

  const PlainLoad load = catalog.LoadScene("Good Scene");
  // Asking for the scene does not touch the old one; it is destroyed only as the load ends. The
  // twin of a names an object further down in the file, so references are resolved after the
  // objects are made.
  EXPECT_TRUE(old);
  EXPECT_TRUE(Finish(load).Succeeded());
  EXPECT_FALSE(old);
  EXPECT_EQ(world.SceneName(), "Good Scene");
  EXPECT_EQ(world.RootCount(), 2);
  EXPECT_EQ(world.Find("a")->Get<Lamp>()->twin, world.Find("post")->Get<Lamp>());
}

// A scene that is loaded again is built from what its first build did, until a file or a class is added.
TEST_F(CatalogTest, ASceneLoadedAgainIsTheSameUntilItsTemplatesOrClassesChange) {
  catalog.AddFile("t/arm.xml", R"(<Template size="1 1"><Params watts="5"/><Lamp watts="$watts" twin="tip"/>
    <Object name="tip" size="2 2"><Lamp/><Object name="e"/></Object></Template>)");
  catalog.AddFile("t/room.xml", R"(<Scene address="Room">
    <Object name="a" size="4 4"><Lamp twin="/b/tip" watts="3"/><Rectangle pivot="0"/><Object name="c"/></Object>
    <Include template="t/arm" name="b" watts="7"><Lamp watts="8"/><Lamp watts="9"/>
      <In name="tip" size="6 6"><Object name="d" siblingIndex="0"/></In></Include>
    <Include template="t/arm" watts="1"/>
  </Scene>)");

  // The first round builds from the files, the later ones from the recipe. In b the inner Lamp
  // sets the template's own lamp to 8 W, over the 7 passed in, and the next Lamp adds another. The
  // second include has no name and takes that of its template, arm, with 1 W.
  for (int load = 0; load < 3; ++load) {
    ASSERT_TRUE(Finish(catalog.LoadScene("Room")).Succeeded());
    EXPECT_THAT(Describe(world), ElementsAre("a Rectangle(4 x 4) Lamp(3 W, twin b/tip)", "a/c",
                                             "b Rectangle(1 x 1) Lamp(8 W, twin b/tip) Lamp(9 W, twin none)",
                                             "b/tip Rectangle(6 x 6) Lamp(0 W, twin none)", "b/tip/d", "b/tip/e",
                                             "arm Rectangle(1 x 1) Lamp(1 W, twin arm/tip)",
                                             "arm/tip Rectangle(2 x 2) Lamp(0 W, twin none)", "arm/tip/e"))
        << load;
  }

  catalog.AddFile("t/arm.xml", R"(<Template><Params watts="5"/><Lamp watts="$watts"/>
    <Object name="tip"><Lamp watts="4"/><Object name="e"/><Object name="f"/></Object></Template>)");
  // The text of the room is unchanged; only its template is new. As the template now has no size,
  // b has no rectangle, and the one that the room gives to b/tip comes after the lamp instead of
  // before it.
  ASSERT_TRUE(Finish(catalog.LoadScene("Room")).Succeeded());
  EXPECT_THAT(
      Describe(world),
      ElementsAre("a Rectangle(4 x 4) Lamp(3 W, twin b/tip)", "a/c", "b Lamp(8 W, twin none) Lamp(9 W, twin none)",
                  "b/tip Lamp(4 W, twin none) Rectangle(6 x 6)", "b/tip/d", "b/tip/e", "b/tip/f",
                  "arm Lamp(1 W, twin none)", "arm/tip Lamp(4 W, twin none)", "arm/tip/e", "arm/tip/f"));

  // The short names are indexed again at the next name that is not found.
  registries.components.Add<OtherLamp>();
  EXPECT_FALSE(FindClass(registries.components, "Test.Unknown"));
  // No file has changed since the last good load, so this failure comes from the new class alone:
  // the recipe may not be used once the name Lamp has two meanings.
  EXPECT_FALSE(Finish(catalog.LoadScene("Room")).Succeeded());
  EXPECT_TRUE(test::TakeError("\"Lamp\" may be Test.Lights.Lamp or Test.Other.Lamp"));
}

// A scene built again from its recipe sets each field as its first build did, whether the value was kept with the
// recipe or is read afresh: references, addresses, palette colours, a Vec3 of two numbers and child elements.
TEST_F(CatalogTest, ASceneBuiltAgainSetsEveryFieldAsItsFirstBuildDid) {
  catalog.AddFile("t/post.xml", R"(<Template position="0 0 5"><Lamp watts="3" color="gold"/></Template>)");
  catalog.AddFile("t/yard.xml", R"(<Scene address="Yard">
    <Include template="t/post" name="p" position="1 2">
      <Lamp watts="8" text="lit" color="#10203040" hints="a, b" twin="q" spare="T_DEFAULT" wick.length="2">
        <wick kind="cotton"/></Lamp></Include>
    <Object name="q" position="4"><Lamp color="gold 50%" if="true"/></Object>
  </Scene>)");
  // Gives an empty handle when no root has the name, which the test checks before it reads any
  // field.
  const auto rootNamed = [&](std::string_view name) {
    for (const Handle<SceneObject>& root : world.Roots()) {
      if (root->Name() == name) return root;
    }
    return Handle<SceneObject>();
  };

  for (int load = 0; load < 3; ++load) {
    ASSERT_TRUE(Finish(catalog.LoadScene("Yard")).Succeeded()) << load;
    const Handle<SceneObject> post = rootNamed("p");
    const Handle<SceneObject> other = rootNamed("q");
    ASSERT_TRUE(post && other) << load;
    // The include gives only x and y, so z keeps the 5 of the template. A single number, as on q,
    // fills all three.
    EXPECT_EQ(post->LocalPosition(), Vec3(1, 2, 5)) << load;
    EXPECT_EQ(other->LocalPosition(), Vec3(4)) << load;
    // The Lamp inside the include sets fields of the template's lamp and must not add a second
    // one.
    ASSERT_EQ(post->GetAll<Lamp>().size(), 1u) << load;
    const Lamp& lamp = *post->Get<Lamp>();
    EXPECT_EQ(lamp.watts, 8) << load;
    EXPECT_EQ(lamp.text, "lit") << load;
    EXPECT_EQ(lamp.color, ParseAs<Color>("#10203040")) << load;
    EXPECT_THAT(lamp.hints, ElementsAre("a", "b")) << load;
    EXPECT_EQ(lamp.twin.Get(), other->Get<Lamp>().Get()) << load;
    EXPECT_EQ(lamp.spare.Address(), "T_DEFAULT") << load;
    // The attribute wick.length and the child element wick fill the same field, and neither may
    // reset what the other has set.
    EXPECT_EQ(lamp.wick.length, 2) << load;
    EXPECT_EQ(lamp.wick.kind, "cotton") << load;
    EXPECT_EQ(other->Get<Lamp>()->color, ParseAs<Color>("#f2c14e").WithAlpha(0.5f)) << load;
  }
}

// Each start of the application opens the content again and builds the same scenes from the same files: as the
// last start did, and from a changed template or another set of classes as they now are.
TEST_F(CatalogTest, AStartBuildsAScenesLikeTheLastOneUntilATemplateOrTheClassesChange) {
  const std::string arm = R"(<Template size="1 1"><Params watts="5"/><Lamp watts="$watts" twin="tip"/>
    <Object name="tip"><Lamp/></Object></Template>)";
  const auto start = [&](const std::string& armText) {
    // A new catalogue for each call stands for a new start, with only what earlier starts kept to
    // carry over.
    Catalog own;
    own.AddFile("t/arm.xml", armText);
    own.AddFile("t/room.xml", R"(<Scene address="Room"><Object name="a" size="4 4"><Lamp twin="/b/tip"/></Object>
      <Include template="t/arm" name="b" watts="7"><In name="tip" size="6 6"><Object name="d"/></In></Include>
    </Scene>)");
    // A failed load leaves the previous scene running, so describing the world then would pass off
    // the old scene as the new one. An empty list marks the failure.
    return Finish(own.LoadScene("Room")).Succeeded() ? Describe(world) : std::vector<std::string>{};
  };
  for (int again = 0; again < 2; ++again) {
    EXPECT_THAT(start(arm),
                ElementsAre("a Rectangle(4 x 4) Lamp(0 W, twin b/tip)", "b Rectangle(1 x 1) Lamp(7 W, twin b/tip)",
                            "b/tip Lamp(0 W, twin none) Rectangle(6 x 6)", "b/tip/d"))
        << again;
  }
  // The 7 W passed in no longer reach the lamp, because the template now has a fixed 2. The room
  // file is the same, so only the changed template can tell that the recipe is out of date.
  EXPECT_THAT(start(R"(<Template><Params watts="5"/><Lamp watts="2"/><Object name="tip"><Lamp watts="1"/></Object>
    </Template>)"),
              ElementsAre("a Rectangle(4 x 4) Lamp(0 W, twin b/tip)", "b Lamp(2 W, twin none)",
                          "b/tip Lamp(1 W, twin none) Rectangle(6 x 6)", "b/tip/d"));

  registries.components.Add<OtherLamp>();
  EXPECT_FALSE(FindClass(registries.components, "Test.Unknown"));
  // The same text built well twice before; now the second class named Lamp has to make it fail.
  EXPECT_THAT(start(arm), IsEmpty());
  EXPECT_TRUE(test::TakeError("\"Lamp\" may be Test.Lights.Lamp or Test.Other.Lamp"));
}

// Templates too, each built once a start: from the recipe of the last start while what they include is the same.
TEST_F(CatalogTest, AStartBuildsATemplateLikeTheLastOneUntilWhatItExtendsChanges) {
  const std::string base = R"(<Template><Params watts="5"/><Lamp watts="$watts"/><Object name="tip"/></Template>)";
  const auto start = [&](const std::string& baseText) {
    Catalog own;
    own.AddFile("t/base.xml", baseText);
    own.AddFile("t/knob.xml", R"(<Template extends="t/base" watts="3" size="2 2"><Object name="cap"/></Template>)");
    const Handle<SceneObject> copy = Finish(own.Instantiate("t/knob")).Result();
    std::vector<std::string> lines = Describe(world);
    // The copy is removed so that the next start describes its own objects only.
    if (copy) copy->DestroyNow();
    return lines;
  };
  for (int again = 0; again < 2; ++again) {
    // The 3 W of the knob go to the parameter of its base. What the base brings comes first, so
    // the lamp stands before the rectangle and tip before cap.
    EXPECT_THAT(start(base), ElementsAre("knob Lamp(3 W, twin none) Rectangle(2 x 2)", "knob/tip", "knob/cap"))
        << again;
  }
  // Only the base differs. The knob's own file is the same, so its recipe has to depend on what it
  // extends as well; otherwise the lamp would still have 3 W and knob/tip/e would be missing.
  EXPECT_THAT(start(R"(<Template><Params watts="5"/><Lamp watts="1"/><Object name="tip"><Object name="e"/></Object>
    </Template>)"),
              ElementsAre("knob Lamp(1 W, twin none) Rectangle(2 x 2)", "knob/tip", "knob/tip/e", "knob/cap"));
}

}  // namespace
}  // namespace tilehaven::engine::content_test

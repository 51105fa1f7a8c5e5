/*
 * Checks how XML becomes scene objects, components and assets, and how faults in it are reported.
 * The fixture puts two files into the catalogue, a style at t/paper and a template with parameters
 * at t/post, and the tests refer to them by address. A test adds files of its own where it needs
 * them, spawns a piece of markup and compares the fields of the resulting components with what the
 * text asked for. Faults are checked through a load that is run to its end, so that its status and
 * error text can be read.
 */
#include "base/date_time.h"
#include "base/text.h"
#include "engine/canvas/rectangle.h"
#include "engine/content/content_test.h"
#include "engine/content/field_reader.h"
#include "engine/content/xml_element.h"
#include "engine/tween/ease.h"

namespace tilehaven::engine::content_test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;
using testing::StartsWith;

// Shares its last name part with Test.Lights.Lamp. It is registered in one test only, because a
// plain <Lamp> can no longer be resolved once both are known.
class OtherLamp final : public Component {
  DECLARE_CLASS(OtherLamp, Component);
};
DEFINE_CLASS(OtherLamp, "Test.Signals.Lamp");

class ContentFormat : public ContentTest {
 public:
  ContentFormat() {
    catalog.AddFile("t/paper.xml", R"(<PaperStyle folds="8"/>)");
    // The braces in ${depth}m end the name before the m, and $9 is expected to stay as written.
    // With the defaults the text becomes "none, 1m, $9" and the z position becomes 1.
    catalog.AddFile("t/post.xml", R"(<Template name="Post" position="0 0 $depth">
      <Params text="none" depth="1" watts="5"/>
      <Lamp text="$text, ${depth}m, $9" watts="$watts" target="Bulb" hints="a, b" wick.length="2"/>
      <Object name="Arm"><Object name="Bulb"><Lamp watts="1" target="/Arm"/></Object></Object>
    </Template>)");
  }

  // Follows the path and the component without a check, so the path must lead to an object that
  // has a Lamp. The reference is good only while that object lives.
  static Lamp& LampAt(Handle<SceneObject> root, std::string_view path) { return *root->FindChild(path)->Get<Lamp>(); }
};

TEST_F(ContentFormat, AttributesSetObjectsAndComponents) {
  const auto root = Spawn(R"x(<Object name="a" position="1 2" scale="3 4" rotation="90">
    <Lamp watts="40" color="gold 50%" style="t/paper" spare="t/paper" hints="x, y z" wick.kind="cotton" onLit="b:Dim(3)"/>
    <Object name="b" active="false" size="30 20"><Lights.Lamp watts="10" enabled="false"/><Rectangle pivot="0"/></Object>
  </Object>)x");

  // Two numbers leave z alone: the position keeps its 0 and the scale its 1.
  EXPECT_EQ(root->LocalPosition(), Vec3(1, 2, 0));
  EXPECT_EQ(root->LocalScale(), Vec3(3, 4, 1));
  // A single rotation number turns about z. The distance allows for rounding in the conversion to
  // angles and back.
  EXPECT_LT(glm::distance(root->LocalEuler(), Vec3(0, 0, 90)), 0.01f);
  const Lamp& lamp = *root->Get<Lamp>();
  // The palette gives gold as #f2c14e, and the percentage becomes its alpha.
  EXPECT_EQ(lamp.color, ParseAs<Color>("#f2c14e").WithAlpha(0.5f));
  EXPECT_EQ(lamp.style.As<PaperStyle>()->folds, 8);
  EXPECT_EQ(lamp.spare.Address(), "t/paper");
  EXPECT_THAT(lamp.hints, ElementsAre("x", "y z"));
  EXPECT_EQ(lamp.wick.kind, "cotton");
  // The text "b:Dim(3)" names the child, the method and the argument, so the lamp on b goes from
  // 10 to 7 while the one on the root is left alone.
  lamp.onLit.Invoke(*root);
  EXPECT_EQ(LampAt(root, "b").watts, 7);

  // The root writes no size, so it must not gain a Rectangle. On b the size attribute and the
  // written <Rectangle> have to end up in one component, not two.
  EXPECT_FALSE(root->Get<Rectangle>());
  EXPECT_FALSE(root->FindChild("b")->IsActive());
  ASSERT_EQ(root->FindChild("b")->GetAll<Rectangle>().size(), 1u);
  EXPECT_EQ(root->FindChild("b")->Get<Rectangle>()->Size(), Vec2(30, 20));
}

// Attributes of the implicit component go to the component of the object that the element writes, even when
// elements of other objects come between.
TEST_F(ContentFormat, EachObjectGetsItsOwnImplicitComponent) {
  // Both sizes in this template are overridden where it is included: 5 becomes 40 on the outer
  // object, and 6 becomes 50 on inner.
  catalog.AddFile("t/panel.xml", R"(<Template size="5 5"><Object name="inner" size="6 6"/></Template>)");
  const auto root = Spawn(R"(<Object name="a" size="10 10">
    <Object name="b" size="20 20"><Object name="c" size="30 30"/></Object>
    <Rectangle pivot="0"/>
    <Include template="t/panel" name="d" size="40 40"><In name="inner" size="50 50"/></Include>
    <In name="b" size="25 25"/>
  </Object>)");

  // The later <In> for b wins over the size written on b itself, so 25 is expected rather than 20,
  // while its child c keeps 30.
  for (const auto& [path, size] :
       {std::pair{"", 10.0f}, {"b", 25.0f}, {"b/c", 30.0f}, {"d", 40.0f}, {"d/inner", 50.0f}}) {
    // The empty path stands for the root.
    const auto object = *path ? root->FindChild(path) : root;
    ASSERT_EQ(object->GetAll<Rectangle>().size(), 1u) << path;
    EXPECT_EQ(object->Get<Rectangle>()->Size(), Vec2(size, size)) << path;
  }
}

// Covers the element form of fields that the attribute form cannot express. An <Item> is taken
// whole, so "a, b" stays one hint, where the attribute hints="a, b" would give two.
TEST_F(ContentFormat, ChildElementsSetRecordsListsMapsAndAssets) {
  const auto root = Spawn(R"(<Object><Lamp>
    <text> one, two </text>
    <secondWick length="3"/>
    <hints><Item>a, b</Item><Item value="c"/></hints>
    <wicks length="1" holder="later"/>
    <wicks><kind>silk</kind></wicks>
    <wicks><Item length="3"/><Item/></wicks>
    <prices oil="3"><Item key="a wick" value="1"/></prices>
    <rooms><Item key="7" length="4"/></rooms>
    <style brightness="2" name="own"/>
    <styles><PaperStyle name="listed" folds="4"/><Item>t/paper</Item></styles>
    <onLit method="Dim" argument="1"/>
  </Lamp><Object name="later"><Lamp><style><PaperStyle folds="6"/></style></Lamp></Object></Object>)");

  const Lamp& lamp = *root->Get<Lamp>();
  EXPECT_EQ(lamp.text, "one, two");
  EXPECT_EQ(lamp.secondWick.value().length, 3);
  EXPECT_THAT(lamp.hints, ElementsAre("a, b", "c"));
  // Repeated elements add up: the first gives one wick by attributes, the second one by a child
  // element, and the third two by its items, which makes four.
  ASSERT_EQ(lamp.wicks.size(), 4u);
  // The holder is named before the object called later has been written, so references must also
  // reach forward in the document.
  EXPECT_EQ(lamp.wicks[0].holder, root->FindChild("later"));
  EXPECT_EQ(lamp.wicks[1].kind, "silk");
  EXPECT_EQ(lamp.wicks[2].length, 3);
  EXPECT_THAT(lamp.prices, ElementsAre(Pair("oil", 3), Pair("a wick", 1)));
  EXPECT_EQ(lamp.rooms.ValueOr(7).length, 4);
  EXPECT_EQ(lamp.style->brightness, 2);
  EXPECT_EQ(lamp.styles.at(0).As<PaperStyle>()->folds, 4);
  // An address gives the asset that the catalogue holds, not a copy, so the two pointers are
  // equal.
  EXPECT_EQ(lamp.styles.at(1), catalog.LoadNow<LampStyle>("t/paper"));
  EXPECT_EQ(lamp.onLit.method, "Dim");
  EXPECT_EQ(LampAt(root, "later").style.As<PaperStyle>()->folds, 6);
  // Styles written inline are enabled just like those loaded from a file. The order of the lines
  // is left open.
  EXPECT_THAT(TakeJournal(), testing::IsSupersetOf({"+own", "+listed", "+paper"}));
}

TEST_F(ContentFormat, ReferencesTakeTheNearestNameAPathOrATemplate) {
  const auto root = Spawn(R"(<Object name="top">
    <Object name="a"><Object name="x"/><Object name="y"><Lamp target="x" twin="b/x"/></Object></Object>
    <Object name="b"><Lamp target="../a/x" twin="."/><Object name="x"><Lamp target="top"/></Object></Object>
    <Object name="c"><Lamp target="t/post" twin="t/post"/></Object>
  </Object>)");

  // There is an x under a and another under b. From a/y the plain name means the one beside it,
  // while "b/x" picks the other by its path.
  EXPECT_EQ(LampAt(root, "a/y").target, root->FindChild("a/x"));
  EXPECT_EQ(LampAt(root, "a/y").twin.Get(), &LampAt(root, "b/x"));
  // The dots climb from b to the root before going down into a. A single dot, as in the next
  // check, is the object itself.
  EXPECT_EQ(LampAt(root, "b").target, root->FindChild("a/x"));
  EXPECT_EQ(LampAt(root, "b").twin.Get(), &LampAt(root, "b"));
  EXPECT_EQ(LampAt(root, "b/x").target, root);
  // An address refers to the loaded template itself, not to a new instance, which is why its
  // object is dormant.
  EXPECT_EQ(LampAt(root, "c").target, catalog.LoadNow<SceneObject>("t/post"));
  EXPECT_TRUE(LampAt(root, "c").twin->Owner().IsDormant());
}

TEST_F(ContentFormat, IncludesTakeParametersOverridesAndAdditions) {
  const auto root = Spawn(R"(<Object>
    <Include template="t/post"/>
    <Include template="t/post" name="Tall" text="high" depth="7" tag="Lit">
      <Lamp watts="60" wick.kind="silk"><hints>c</hints></Lamp>
      <Lamp watts="2"/>
      <Object name="Foot" siblingIndex="0"/>
      <In name="Bulb" scale="2"><Lamp text="inner"/><Object name="Moth"/></In>
    </Include>
  </Object>)");

  // The first include passes nothing, so the defaults of the template hold.
  EXPECT_EQ(LampAt(root, "Post").text, "none, 1m, $9");
  EXPECT_THAT(LampAt(root, "Post").hints, ElementsAre("a", "b"));
  EXPECT_EQ(LampAt(root, "Post").target, root->FindChild("Post/Arm/Bulb"));

  const auto tall = root->FindChild("Tall");
  const Lamp& lamp = *tall->Get<Lamp>();
  EXPECT_EQ(tall->Tag(), "Lit");
  // One parameter feeds two places: depth 7 sets the z position here and the "7m" in the text
  // below.
  EXPECT_EQ(tall->LocalPosition().z, 7);
  EXPECT_EQ(lamp.text, "high, 7m, $9");
  // The first <Lamp> in the include changes the lamp that the template already has, and only in
  // the fields it names: watts becomes 60, but the wick keeps its length of 2. The second <Lamp>
  // finds no counterpart and is added.
  EXPECT_EQ(lamp.watts, 60);
  EXPECT_EQ(lamp.wick.length, 2);
  // An overridden list is replaced, not extended: a and b are gone.
  EXPECT_THAT(lamp.hints, ElementsAre("c"));
  // Both includes contain a Bulb, and each lamp must find the one in its own instance.
  EXPECT_EQ(lamp.target, tall->FindChild("Arm/Bulb"));
  EXPECT_EQ(tall->GetAll<Lamp>().size(), 2u);
  // The sibling index puts the added object before Arm, which came with the template.
  EXPECT_EQ(tall->ChildAt(0).Name(), "Foot");
  EXPECT_EQ(LampAt(tall, "Arm/Bulb").text, "inner");
  // Overriding the text inside <In> leaves the 1 watt from the template in place.
  EXPECT_EQ(LampAt(tall, "Arm/Bulb").watts, 1);
  // The leading slash starts at the root of the included template, not at the root of the whole
  // spawned tree.
  EXPECT_EQ(LampAt(tall, "Arm/Bulb").target, tall->FindChild("Arm"));
  EXPECT_TRUE(tall->FindChild("Arm/Bulb/Moth"));
}

// An empty value and the word false both count as no; another word, such as bright, counts as yes.
// The condition removes the lamp and the child, while the object of the template itself stays and
// can be asked for them.
TEST_F(ContentFormat, AConditionLeavesOutObjectsAndComponents) {
  catalog.AddFile("t/maybe.xml", R"(<Template><Params lit=""/><Lamp if="$lit"/><Object if="$lit"/></Template>)");
  for (const auto& [lit, kept] : {std::pair{"", false}, {"false", false}, {"bright", true}}) {
    const auto root = Spawn(Format(R"(<Object><Include template="t/maybe" lit="{0}"/></Object>)", lit));
    EXPECT_EQ(bool(root->ChildAt(0).Get<Lamp>()), kept) << lit;
    EXPECT_EQ(root->ChildAt(0).ChildCount(), kept ? 1 : 0) << lit;
  }
}

// The extending template works out its own text first and hands the result on: "bright" becomes
// "street.bright" before t/post sees it. The watts are not among its own parameters and still
// reach t/post.
TEST_F(ContentFormat, AnExtendedTemplatePassesOnParameters) {
  catalog.AddFile("t/street.xml", R"(<Template address="Street Lamp" extends="t/post" text="street.$text" depth="2">
    <Params text="dim"/></Template>)");
  const auto root = Spawn(R"(<Object><Include template="t/street" text="bright" depth="3" watts="9"/></Object>)");

  EXPECT_EQ(LampAt(root, "Street Lamp").text, "street.bright, 3m, $9");
  EXPECT_EQ(LampAt(root, "Street Lamp").watts, 9);
  // Loaded by its address without an include, the template falls back on its own values, dim and
  // 2, not on the none and 1 of t/post.
  EXPECT_EQ(catalog.LoadNow<SceneObject>("Street Lamp")->Get<Lamp>()->text, "street.dim, 2m, $9");
}

// Both full names end in .Lamp, so the short form fits two classes and is refused, while one more
// name part settles which is meant.
TEST_F(ContentFormat, AShortNameMustBeUnambiguous) {
  registries.components.Add<OtherLamp>();
  EXPECT_TRUE(Spawn("<Object><Signals.Lamp/></Object>")->Get<OtherLamp>());
  EXPECT_THROW(Spawn("<Object><Lamp/></Object>"), ContentError);
}

TEST_F(ContentFormat, FaultsNameFileAndLineAndLoadNothing) {
  // Includes t/bad in turn, so the case below that includes this file closes a circle.
  catalog.AddFile("t/twice.xml", R"(<Template><Params v=""/><Include template="t/bad"/></Template>)");
  // Each case holds the markup, the place that the error must start with, and a part of its
  // message. The markup begins on the third line of the file, so a fault two lines further down is
  // reported at 5. A bad parameter is reported where the template uses it, with the including
  // place added.
  const std::vector<std::array<std::string, 3>> cases = {
      {"<Object></Lamp>", "t/bad.xml:3:", "malformed XML"},
      {"<Lamp watts='1' watts='2'/>", "t/bad.xml:3:", "\"watts\" is given twice"},
      {"<Candle/>", "t/bad.xml:3:", "unknown component \"Candle\""},
      {"<Lamp volts='1'/>", "t/bad.xml:3:", "Lamp has no field \"volts\""},
      {"<Object volts='1'/>", "t/bad.xml:3:", "no field \"volts\""},
      {"<Object>stray</Object>", "t/bad.xml:3:", "cannot hold a text"},
      {"<Lamp watts='many'/>", "t/bad.xml:3:", "watts: \"many\" is not a whole number"},
      {"<Lamp color='mauve'/>", "t/bad.xml:3:", "not a colour"},
      {"<Lamp>\n<rooms>\n<Item key='x'/></rooms></Lamp>", "t/bad.xml:5:", "not a whole number"},
      {"<Lamp><watts volts='1'/></Lamp>", "t/bad.xml:3:", "takes a text"},
      {"<Lamp><style><TextAsset/></style></Lamp>", "t/bad.xml:3:", "is not a LampStyle"},
      {"<Lamp style='t/none'/>", "t/bad.xml:3:", "unknown address \"t/none\""},
      {"<Lamp spare='t/none'/>", "t/bad.xml:3:", "unknown address \"t/none\""},
      {"<Lamp style='t/post'/>", "t/bad.xml:3:", "is not a LampStyle"},
      {"<Lamp target='../../x'/>", "t/bad.xml:3:", "unknown reference"},
      {"<Lamp twin='x'/><Object name='x'/>", "t/bad.xml:3:", "\"x\" has no Lamp"},
      {"<Lamp target='x'/><Object name='x'/><Object name='x'/>", "t/bad.xml:3:", "\"x\" may be"},
      {"<Lamp target='t/bad'/>", "t/bad.xml:3:", "needs itself"},
      {"<Include template='t/paper'/>", "t/bad.xml:3:", "is not a <Template>"},
      {"<Include template='t/twice'/>", "t/bad.xml:3:", "includes itself"},
      {"<Include template='t/post'><In name='Leg'/></Include>", "t/bad.xml:3:", "there is no \"Leg\""},
      {"<Include template='t/post' watts='x'/>", "t/post.xml:3:", "included from t/bad.xml:3"},
  };
  for (const auto& [xml, place, message] : cases) {
    // The sound lamp before each fault has a style that would be journalled if it were enabled.
    // The checks after the loop rely on it to show that a failed load leaves nothing behind,
    // neither objects nor enabled assets.
    catalog.AddFile("t/bad.xml", "<Template>\n<Lamp style='t/paper'/>\n" + xml + "\n</Template>");
    const auto load = Finish(catalog.Instantiate("t/bad"));
    EXPECT_EQ(load.Status(), LoadStatus::Failed) << xml;
    EXPECT_THAT(load.ErrorText(), AllOf(StartsWith(place), HasSubstr(message))) << xml;
  }
  EXPECT_EQ(world.ObjectCount(), 0);
  EXPECT_THAT(TakeJournal(), testing::IsEmpty());
}

// A kept value stands in for reading its text only where that gives the same whatever the content holds besides, and
// keeps what reading keeps of the field.
TEST_F(ContentFormat, AKeptValueSetsWhatReadingItsTextSets) {
  // Starts two copies from the same value, reads the text into one and sets the kept value in the
  // other. A wrong answer about keeping ends only this call, so the remaining checks still run.
  const auto check = [&]<class T>(std::string_view text, T before, bool isKept) {
    const std::optional<KeptValue> kept = KeptValue::Of(text, TYPE_OF<T>);
    ASSERT_EQ(kept.has_value(), isKept) << text;
    if (!kept) return;
    T read = before;
    T set = before;
    FieldReader().ReadText(text, TYPE_OF<T>, &read);
    kept->SetIn(&set);
    EXPECT_EQ(set, read) << text;
  };
  check("42", int32_t{7}, true);
  check("-3", int64_t{7}, true);
  check("true", false, true);
  check("1.5", 9.0f, true);
  check("0.25", 9.0, true);
  check("a, b $c", std::string("old"), true);
  check("OutQuad", Ease::Linear, true);
  check("1 2", Vec2(5), true);
  check("1 2 3", Vec3(5), true);
  check("4", Vec3(5), true);
  check("0 90 0", Quat(), true);
  check("1 2 3 4", Rect{}, true);
  check("#102030", Color(), true);
  check(" #10203040 50%", Color(), true);
  check("stretch-top", Anchors(), true);
  check("1 2", Insets(), true);
  // The text gives two of three numbers, so both ways have to leave the 9 in z. A kept value that
  // wrote the whole vector would fail here.
  check("1 2", Vec3(0, 0, 9), true);
  // A colour name comes from the palette, the rest reach other things.
  check("gold", Color(), false);
  check("gold 50%", Color(), false);
  check("t/paper", AssetRef<LampStyle>(), false);
  check("t/paper", Shared<LampStyle>(), false);
  check("Arm", Handle<SceneObject>(), false);
  check("3", std::optional<int32_t>(), false);
  check("a, b", std::vector<std::string>(), false);
  check("2024-01-02T03:04:05", DateTime(), false);
  // A text that is wrong for its type is an error, not merely a value that cannot be kept.
  EXPECT_THROW(KeptValue::Of("Sideways", TYPE_OF<Ease>), FormatError);
}

TEST_F(ContentFormat, ContentThatMultipliesItselfIsCutOff) {
  // Each file passes on its value doubled, so the text would grow from 1 character to 2 to the
  // power of 24, about 16.8 million. The last file includes one that is never added, so the length
  // has to be noticed before the chain ends.
  for (int i = 0; i < 24; ++i) {
    catalog.AddFile(Format("t/long{0}.xml", i),
                    Format("<Template><Params v='x'/><Include template='t/long{0}' v='$v$v'/></Template>", i + 1));
  }
  EXPECT_THAT(Finish(catalog.Load<SceneObject>("t/long0")).ErrorText(), HasSubstr("too long"));
  // A value that grows too long is the fault even where a name that comes before it is one too.
  catalog.AddFile("t/wide.xml", Format("<Template><Params v='{0}'/><Lamp><watts other='1' value='2' wide='$v$v'/>"
                                       "</Lamp></Template>",
                                       std::string(40'000, 'x')));
  // Doubling the 40,000 characters makes 80,000, which has to be over the limit.
  EXPECT_THAT(Finish(catalog.Load<SceneObject>("t/wide")).ErrorText(), HasSubstr("too long"));

  // Nests objects 5,000 deep, which must end in an ordinary content error rather than exhaust the
  // stack.
  const auto repeated = [](const std::string& tag) { return Join(std::vector(5000, tag), ""); };
  EXPECT_THROW(Spawn(repeated("<Object>") + repeated("</Object>")), ContentError);
}

}  // namespace
}  // namespace tilehaven::engine::content_test

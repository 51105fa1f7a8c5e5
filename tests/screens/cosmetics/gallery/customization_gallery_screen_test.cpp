/*
 * Drives the customization gallery as a player would, by clicking its controls, and checks what is
 * seen, what is marked and what is reported. The fixture wires the screen's callbacks to a list of
 * strings, so an equip is only noted: nothing changes the player's record unless the test does. A
 * test that wants the outcome of an equip therefore edits the record itself and then has the
 * screen redraw, directly or through a graph. Content that a test adds or removes is set up before
 * the gallery opens.
 */
#include "screens/cosmetics/gallery/customization_gallery_screen.h"

#include "core/player/player_controller.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/image.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "gallery_test.h"
#include "screens/cosmetics/gallery/customizable_info_panel.h"
#include "screens/cosmetics/gallery/customizable_thumbnail.h"
#include "views/badge/player_avatar_frame_view_controller.h"

namespace tilehaven::screens {
namespace {

using engine::SceneObject;
using engine::Toggle;
using testing::ElementsAre;

// Holds the handle of the gallery opened last, which the lookups below go through, so a test must
// open the gallery or set the handle before using them.
class Gallery : public test::GalleryTest {
 protected:
  Handle<CustomizationGalleryScreenController> OpenGallery() {
    screen = Open<CustomizationGalleryScreenController>({.onEquipAvatar = Note("avatar"),
                                                         .onEquipBorder = Note("frame"),
                                                         .onEquipFrameBacking = Note("backing"),
                                                         .onEquipCustomizableSet = Note("set"),
                                                         .onEquipTableDesign = Note2("design"),
                                                         .onEquipMatchEffect = Note2("effect"),
                                                         .onClose = Hear("close")});
    // Lets loading and layout finish, so that tests can look up entries straight away.
    Settle();
    return screen;
  }
  // Turns a report into one string: Note("avatar") called with "tiger" adds "avatar tiger". The
  // label is held by value because the callback outlives this call.
  Callback<std::string> Note(std::string what) {
    return {hub.Get(), [this, what](const std::string& name) { heard.push_back(what + " " + name); }};
  }
  // The same for reports that carry a type as well, such as "design TOP Default".
  Callback<std::string, std::string> Note2(std::string what) {
    return {hub.Get(), [this, what](const std::string& type, const std::string& name) {
              heard.push_back(what + " " + type + " " + name);
            }};
  }

  // The place counts children in display order, so the same place can hold another item after the
  // list is sorted for another player or tab.
  SceneObject& Entry(std::string_view content, int place) { return screen->Child(content)->ChildAt(place); }
  SceneObject& Thumbnail(int place) { return Entry("[Customize Table Content]", place); }
  std::vector<std::string> ThumbnailNames() {
    std::vector<std::string> names;
    for (const auto& child : screen->Child("[Customize Table Content]")->Children()) {
      names.push_back(child->Get<MatchCustomizableThumbnailViewController>()->skinName);
    }
    return names;
  }
  bool IsOn(const SceneObject& object) { return object.Get<Toggle>()->IsOn(); }
  // Looks at the mark's own active flag and requires the mark to exist in the entry, even when it
  // is off.
  bool Marked(const SceneObject& entry, std::string_view mark) { return entry.FindDescendant(mark)->IsActive(); }
  SceneObject& Panel(std::string_view name) { return *screen->Child("[Info Panel Container]")->FindChild(name); }
  SceneObject& Equip(std::string_view panel) { return *Panel(panel).FindDescendant("[Equip Btn]"); }
  // False has two causes: the button is hidden, as for an item not owned, or shown but not
  // clickable, as for the item in use. Tests that care which one also check Sees on the button.
  bool CanEquip(std::string_view panel) {
    return person.Sees(Equip(panel)) && Equip(panel).Get<engine::Button>()->IsInteractable();
  }
  // The social network's picture is the player's, downloaded.
  void OwnWebPicture(const std::string& worn) {
    const std::vector<uint8_t> png = engine::Bitmap(100, 100).EncodePng();
    // Keeps a copy of the present handler, so that every request other than the picture's still
    // reaches it. Capturing the platform's own field instead would make the new handler call
    // itself.
    const auto server = platform.Http().handler;
    platform.Http().handler = [server, png](const platform::HttpRequest& request) -> sim::HttpReply {
      if (!request.url.starts_with("https://pictures.example/")) return server(request);
      return platform::HttpResponse::Answer(200, std::string(png.begin(), png.end()));
    };
    model::Player& record = *hub->Player()->Model();
    record.playerAvatars["fb"] = 1;
    record.playerFBPicture = "https://pictures.example/me";
    // What is worn is separate from owning the picture, so a test can own "fb" and wear something
    // else.
    record.playerAvatar = worn;
  }

  Handle<CustomizationGalleryScreenController> screen;
};

TEST_F(Gallery, OpensOnTheAvatarsWithTheOwnedOnesFirst) {
  OpenGallery();
  EXPECT_EQ(screen->SelectedCategory(), "Badge");
  EXPECT_EQ(screen->SelectedSubCategory(), "Avatar");
  // The player owns panda and tiger, two of the eight avatars. They take places 0 and 1, which
  // makes place 2 the first locked one.
  EXPECT_EQ(TextOf("[Badge Unlocked Count]"), "Unlocked 2/8");
  EXPECT_TRUE(Marked(Entry("[Avatar Content]", 0), "[In-Use]"));
  EXPECT_FALSE(Marked(Entry("[Avatar Content]", 1), "[Locked]"));
  EXPECT_TRUE(Marked(Entry("[Avatar Content]", 2), "[Locked]"));
  EXPECT_EQ(TextOf("[Badge Info Panel]/[Set Name]"), "Panda");
  // The screen opens with the worn avatar selected, and there is nothing to equip on it.
  EXPECT_FALSE(CanEquip("[Badge Info Panel]"));
  Screenshot("customization_gallery");
  Screenshot("customization_gallery_21x9", 1680, 720);

  person.Click(Entry("[Avatar Content]", 1));
  // Choosing an entry changes the preview badge at once, before any equip.
  EXPECT_EQ(screen->Child("[Player Badge Preview]").Get<views::PlayerAvatarFrameViewController>()->Avatar(), "tiger");
  ASSERT_TRUE(CanEquip("[Badge Info Panel]"));
  person.Click(Equip("[Badge Info Panel]"));
  person.Click(Entry("[Avatar Content]", 2));
  // An avatar that isn't owned swaps the equip button for the one that says so. The click before
  // it added no report, as the single entry in the list shows.
  EXPECT_FALSE(person.Sees(Equip("[Badge Info Panel]")));
  EXPECT_TRUE(person.Sees("[Not Owned Btn]"));
  EXPECT_THAT(heard, ElementsAre("avatar tiger"));

  // The click on equip was only noted, so the record is changed here. The redraw then has to move
  // the mark from panda to tiger and put the equip button to rest.
  hub->Player()->Model()->playerAvatar = "tiger";
  screen->OnPlayerUpdated();
  EXPECT_TRUE(IsOn(Entry("[Avatar Content]", 1)));
  EXPECT_TRUE(Marked(Entry("[Avatar Content]", 1), "[In-Use]"));
  EXPECT_FALSE(Marked(Entry("[Avatar Content]", 0), "[In-Use]"));
  EXPECT_FALSE(CanEquip("[Badge Info Panel]"));
}

TEST_F(Gallery, ASocialPictureIsTheEntryFb) {
  OwnWebPicture("https://pictures.example/me");
  OpenGallery();
  SceneObject& fb = Entry("[Avatar Content]", 0);
  EXPECT_TRUE(Marked(fb, "[In-Use]"));
  // The badge asks for the address in the record with a size parameter added, so the two strings
  // differ although they mean the same picture. A comparison of the two as they stand would not
  // find it in use.
  EXPECT_EQ(fb.Get<views::PlayerAvatarFrameViewController>()->Avatar(), "https://pictures.example/me?type=normal");
  EXPECT_EQ(TextOf("[Badge Info Panel]/[Set Name]"), "Your photo");
  EXPECT_FALSE(CanEquip("[Badge Info Panel]"));
  // Any update of the player, while the picture is still worn, keeps it marked.
  screen->OnPlayerUpdated();
  Settle();
  EXPECT_TRUE(Marked(fb, "[In-Use]"));
  EXPECT_FALSE(Marked(Entry("[Avatar Content]", 1), "[In-Use]"));
  EXPECT_FALSE(CanEquip("[Badge Info Panel]"));

  // With panda worn, the picture is owned but no longer in use, so it can be equipped. The report
  // carries the id "fb", not the address.
  hub->Player()->Model()->playerAvatar = "panda";
  screen->OnPlayerUpdated();
  person.Click(fb);
  person.Click(Equip("[Badge Info Panel]"));
  EXPECT_THAT(heard, ElementsAre("avatar fb"));
}

TEST_F(Gallery, AnAvatarOfTheIdHttpIsNotTheSocialPicture) {
  // As the badge draws it: "http" alone names an avatar of the library.
  OwnWebPicture("http");
  OpenGallery();
  SceneObject& fb = Entry("[Avatar Content]", 0);
  // A check for the bare prefix "http" would take this avatar's id for a web address and mark the
  // picture as worn. The entry must stay equippable and report as usual.
  EXPECT_FALSE(Marked(fb, "[In-Use]"));
  person.Click(fb);
  EXPECT_TRUE(CanEquip("[Badge Info Panel]"));
  person.Click(Equip("[Badge Info Panel]"));
  EXPECT_THAT(heard, ElementsAre("avatar fb"));
}

TEST_F(Gallery, ACategoryAlwaysOpensOnItsFirstLabel) {
  OpenGallery();
  // Leaves the badge category on its second label, so that the return to it below shows a reset to
  // "Avatar" and not a remembered choice.
  person.Click("[Frame Btn]");
  person.Click("[Table Btn]");
  EXPECT_EQ(screen->SelectedSubCategory(), "Featured");
  EXPECT_TRUE(person.Sees("[Customize Table Gallery]"));
  EXPECT_FALSE(person.Sees("[Customize Badge Gallery]"));
  EXPECT_EQ(TextOf("[Unlocked Count]"), "Unlocked 0/2");
  EXPECT_TRUE(person.Sees(Panel("[Featured Info Panel]")));

  person.Click("[Badge Btn]");
  EXPECT_EQ(screen->SelectedSubCategory(), "Avatar");
  EXPECT_TRUE(person.Sees("[Avatar Content]"));
  // Already on, its tab still reports.
  screen->ShowCustomizationCategoryButtons("Table");
  // The second call finds the tab already on, where a toggle has no change to announce. The
  // category must still open on its first label.
  screen->ShowCustomizationCategoryButtons("Table");
  EXPECT_EQ(screen->SelectedSubCategory(), "Featured");
}

TEST_F(Gallery, TablePiecesListOwnedGroupsFirstAndEquipThroughTheOption) {
  OpenGallery();
  person.Click("[Table Btn]");
  // The default content has no effects.
  for (const char* tab : {"[Hu Btn]", "[Kong Btn]", "[Discard Btn]"}) {
    person.Click(tab);
    EXPECT_EQ(TextOf("[Unlocked Count]"), "Unlocked 0/0") << tab;
  }
  person.Click("[Table Mat Btn]");
  // "Default" counts as owned, and so does Crimson, which the player has at level 1. Azure isn't
  // owned and comes last, which gives two of three.
  EXPECT_THAT(ThumbnailNames(), ElementsAre("Default", "Crimson", "Azure"));
  EXPECT_EQ(TextOf("[Unlocked Count]"), "Unlocked 2/3");
  // The list opens on the design in use, not on its first entry.
  EXPECT_TRUE(IsOn(Thumbnail(1)));
  EXPECT_TRUE(Marked(Thumbnail(1), "[In-Use]"));
  EXPECT_TRUE(Marked(Thumbnail(2), "[Locked]"));
  EXPECT_EQ(TextOf(*Thumbnail(1).FindDescendant("[Level]")), "Lv. 1");
  EXPECT_EQ(TextOf(*Thumbnail(1).FindDescendant("[Name Marquee]")->FindChild("Name")), "Crimson Lantern table mat");
  EXPECT_EQ(TextOf("[Hu Info Panel]/[Set Name]"), "Crimson Lantern table mat");
  EXPECT_FALSE(CanEquip("[Hu Info Panel]"));
  Settle();
  Screenshot("customization_gallery_table");

  person.Click(Thumbnail(2));
  EXPECT_FALSE(person.Sees(Equip("[Hu Info Panel]")));
  person.Click(Thumbnail(0));
  ASSERT_TRUE(CanEquip("[Hu Info Panel]"));
  // Default is owned and not worn, so it was clickable a moment ago. The click itself puts the
  // button to rest, which keeps a second equip from going out before the first is settled.
  person.Click(Equip("[Hu Info Panel]"));
  // The equips rest until the graph has applied the outcome.
  EXPECT_FALSE(CanEquip("[Hu Info Panel]"));
  // Stands for the applied outcome and ends the wait. Without it the equip of the tile back below
  // would still be resting.
  screen->OnPlayerUpdated();

  person.Click("[Tile Backing Btn]");
  // For tile backs the player owns Azure instead of Crimson, so the last two change places and
  // place 1 is now Azure.
  EXPECT_THAT(ThumbnailNames(), ElementsAre("Default", "Azure", "Crimson"));
  person.Click(Thumbnail(1));
  person.Click(Equip("[Hu Info Panel]"));
  // Both kinds share one panel but report differently: a table mat as a design, a tile back as an
  // effect, each with its type.
  EXPECT_THAT(heard, ElementsAre("design TOP Default", "effect TILE_BACKING Azure"));
}

TEST_F(Gallery, ALevelPreviewDressesTheTableUntilItsExit) {
  OpenGallery();
  person.Click("[Table Btn]");
  person.Click("[Tile Backing Btn]");
  person.Click(Thumbnail(1));
  // The same tile is watched through the whole test, so the changes of its picture show when the
  // table is dressed and undressed.
  const SceneObject& back = *screen->Owner().FindDescendant("Back 1");
  const SceneObject& shell = *back.FindDescendant("Shell");
  // Choosing a thumbnail alone leaves the table in the worn skin. Azure is owned at level 1, which
  // is also its highest, so there is no separate current level to preview.
  EXPECT_TRUE(Shows(shell, "art/table/tile_backing"));
  EXPECT_FALSE(person.Sees("[Current Preview Btn]"));
  EXPECT_EQ(TextOf("[Max Preview Label]"), "Max: Lv. 1");

  person.Click("[Max Preview Btn]");
  Settle();
  EXPECT_TRUE(screen->IsPreviewingSkin());
  EXPECT_TRUE(Shows(shell, "art/table/tile_backing_blue"));
  // The table picture moves between three parents: the back one while browsing, the front one
  // during a preview and the full-screen one when the controls are hidden.
  EXPECT_EQ(screen->Child("[Table Preview]")->Parent()->Name(), "[Table Preview Front]");
  EXPECT_TRUE(person.Sees(*Panel("[Hu Info Panel]").FindDescendant("[Exit Preview Btn]")));
  Screenshot("customization_gallery_preview");
  // An equip that lands during the preview waits for its end.
  hub->Player()->Model()->playerSelectedMatchEffects["TILE_BACKING"] = "Crimson";
  hub->Player()->Model()->playerMatchEffects["TILE_BACKING"]["Crimson"] = 1;
  screen->OnPlayerUpdated();
  Settle();
  // The redraw in the middle of a preview must change neither the table nor the panel, which still
  // names Azure.
  EXPECT_TRUE(Shows(shell, "art/table/tile_backing_blue"));
  EXPECT_EQ(TextOf("[Hu Info Panel]/[Set Name]"), "Azure Tide tile back");

  person.Click("[Hide UI Btn]");
  EXPECT_EQ(screen->Child("[Table Preview]")->Parent()->Name(), "[Table Preview Full Screen]");
  Screenshot("customization_gallery_full_screen");
  // With the controls hidden, a click on the table itself is the way back, and it returns to the
  // preview, not to browsing.
  person.Click("[Table Preview]");
  EXPECT_EQ(screen->Child("[Table Preview]")->Parent()->Name(), "[Table Preview Front]");

  person.Click(*Panel("[Hu Info Panel]").FindDescendant("[Exit Preview Btn]"));
  Settle();
  EXPECT_FALSE(screen->IsPreviewingSkin());
  EXPECT_EQ(screen->Child("[Table Preview]")->Parent()->Name(), "[Table Preview Back]");
  // The exit dresses the table from the record as it is now. That is Crimson's red, not the
  // default it wore when the preview began.
  EXPECT_TRUE(Shows(shell, "art/table/tile_backing_red"));
}

TEST_F(Gallery, BadgeLevelsPageBetweenOneAndTheHighest) {
  OpenGallery();
  person.Click("[Frame Backing Btn]");
  // Default and Azure are owned, Crimson is not.
  EXPECT_EQ(TextOf("[Badge Unlocked Count]"), "Unlocked 2/3");
  EXPECT_TRUE(Marked(Entry("[Frame Backing Content]", 0), "[In-Use]"));
  EXPECT_FALSE(person.Sees("[Badge Level Lock Icon]"));
  EXPECT_FALSE(CanEquip("[Badge Info Panel]"));

  // Looked up by name, so the test doesn't lean on the sorting. Azure is owned at level 2 of 3,
  // and the pager starts at the owned level.
  person.Click(*screen->Child("[Frame Backing Content]")->FindChild("Azure"));
  EXPECT_EQ(TextOf("[Badge Preview Level]"), "Level 2");
  person.Click("[Badge Preview Next Btn]");
  EXPECT_EQ(TextOf("[Badge Preview Level]"), "Level 3");
  // Level 3 can be looked at but is above the owned 2, hence the lock. It is also the last, so the
  // next button goes away.
  EXPECT_TRUE(person.Sees("[Badge Level Lock Icon]"));
  EXPECT_FALSE(person.Sees("[Badge Preview Next Btn]"));
  Screenshot("customization_gallery_backings");
  // Two clicks go from 3 by way of 2 to 1, where the previous button goes away in turn.
  for (int i = 0; i < 2; ++i) person.Click("[Badge Preview Prev Btn]");
  EXPECT_EQ(TextOf("[Badge Preview Level]"), "Level 1");
  EXPECT_FALSE(person.Sees("[Badge Preview Prev Btn]"));
  // The equip reports the backing's name alone, whatever level is on show.
  person.Click(Equip("[Badge Info Panel]"));

  person.Click(*screen->Child("[Frame Backing Content]")->FindChild("Crimson"));
  // Nothing of Crimson is owned, so even its first level is locked.
  EXPECT_TRUE(person.Sees("[Badge Level Lock Icon]"));
  EXPECT_TRUE(person.Sees("[Not Owned Btn]"));

  person.Click("[Preview Btn]");
  EXPECT_FALSE(person.Sees("[Player Badge Preview]/[Frame]"));
  // The preview button hid the frame on the badge. Opening the frame tab must bring it back, since
  // that tab has no such button to undo it.
  person.Click("[Frame Btn]");
  EXPECT_TRUE(person.Sees("[Player Badge Preview]/[Frame]"));
  EXPECT_FALSE(person.Sees("[Preview Btn]"));
  EXPECT_THAT(heard, ElementsAre("backing Azure"));
}

TEST_F(Gallery, RedrawsFromThePlayerOnceAnEquipIsApplied) {
  // The equip callbacks lead straight to a state and leave the chosen type and skin in the two
  // variables, while closing raises an event. The gallery stays open when its opening state is
  // left, so the later states can redraw it and hear it close.
  const test::TestGraph graph(R"(
    <String name="skin"/><String name="type"/>
    <State name="Browse">
      <OpenCustomizationGalleryScreen selectedSkin="$skin" selectedCustomizableType="$type"
                                      onEquipTableDesign="->Design" onEquipFrameBacking="->Backing" onClose="closed"/>
    </State>
    <State name="Design"><On event="applied" go="Redraw"/></State>
    <State name="Backing"><On event="applied" go="Redraw"/></State>
    <State name="Redraw" next="Shown"><CustomizationGalleryPlayerUpdate/></State>
    <State name="Shown"><On event="closed" go="Closed"/></State>
    <State name="Closed"/>)");
  // The graph opened the gallery here, so the fixture's handle is set by hand for the lookups to
  // work.
  screen = WaitFor<CustomizationGalleryScreenController>();
  Settle();
  person.Click("[Table Btn]");
  person.Click("[Table Mat Btn]");
  person.Click(Thumbnail(0));
  person.Click(Equip("[Hu Info Panel]"));
  EXPECT_EQ(graph.State(), "Design");
  EXPECT_EQ(graph.Get<std::string>("type") + " " + graph.Get<std::string>("skin"), "TOP Default");

  // The record has to change before the event is raised, because the redraw state reads it as soon
  // as it is entered.
  hub->Player()->Model()->playerSelectedTableDesigns["TOP"] = "Default";
  graph.Raise("applied");
  RunFrames(2);
  EXPECT_EQ(graph.State(), "Shown");
  EXPECT_TRUE(Marked(Thumbnail(0), "[In-Use]"));
  EXPECT_FALSE(CanEquip("[Hu Info Panel]"));
  person.Click("[Exit Btn]");
  Settle();
  EXPECT_EQ(graph.State(), "Closed");
}

TEST_F(Gallery, TheSetDetailsShowTheEffectsOfTheShownSetAlone) {
  auto& skins = hub->MatchCustomizableController()->customizables;
  for (const std::string group : {"Storm", "Cloud"}) {
    const engine::TemplateRef thumbnail("fx/" + group);
    // The only object in each template bears the group's name, so that finding it later tells
    // whose effect is on show.
    catalog.AddFile(thumbnail.Address() + ".xml",
                    Format(R"(<Template size="100"><Object name="{0}"/></Template>)", group));
    skins[group].KongFX = {{thumbnail, thumbnail}};
    skins[group].DiscardFX = {{thumbnail, thumbnail}};
    core::FeaturedCustomizableSetDetails& set = core::MatchCustomizablesMap::Current()->featuredSets[group];
    // The set, its kong piece and its discard piece all go by the one name, which links them to
    // the group filled in above.
    set.Name = set.Kong = set.Discard = group;
  }
  OpenGallery();
  // Storm comes round again after Cloud, which catches both a leftover effect and one that fails
  // to show a second time.
  for (const std::string group : {"Storm", "Cloud", "Storm"}) {
    screen->ShowSetDetails(group);
    Settle();
    for (const char* piece : {"[Kong Detail Container]", "[Discard Detail Container]"}) {
      const auto effects = screen->Child(piece).FindChild("[Custom FX Preview Container]")->Children();
      // Stops the test when the list is empty, because front() on it would be undefined.
      ASSERT_EQ(effects.size(), 1u) << piece << " of " << group;
      EXPECT_TRUE(effects.front()->FindDescendant(group)) << piece << " of " << group;
    }
  }
  // Two sets asked for before either effect has loaded: the later one alone lands.
  screen->ShowSetDetails("Cloud");
  // Nothing settles between the two calls, so Cloud's effect is still on its way when Storm is
  // asked for. The count catches both landing, the name catches the wrong one.
  screen->ShowSetDetails("Storm");
  Settle();
  const auto effects = screen->Child("[Kong Detail Container]").FindChild("[Custom FX Preview Container]")->Children();
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_TRUE(effects.front()->FindDescendant("Storm"));
}

// The pieces of the set details are reused: each shows the set on show alone, or nothing for a group that the catalogue
// lacks.
TEST_F(Gallery, ASetPieceKeepsNothingOfTheSetShownBefore) {
  auto& skins = hub->MatchCustomizableController()->customizables;
  const engine::TemplateRef thumbnail("fx/Azure");
  catalog.AddFile(thumbnail.Address() + ".xml", R"(<Template size="100"><Object name="Azure"/></Template>)");
  skins["Azure"].KongFX = {{thumbnail, thumbnail}};
  // Only Azure's mat gets decals, so the Crimson set shown after it reveals any that were left
  // behind.
  skins["Azure"].tableMatLeftDecal.Key = skins["Azure"].tableMatRightDecal.Key = "Decal_Cloud";
  auto& sets = core::MatchCustomizablesMap::Current()->featuredSets;
  sets["Azure"].Kong = "Azure";
  core::FeaturedCustomizableSetDetails& gone = sets["Gone"];
  gone.Name = "Gone";
  // The set exists, but its pieces name a group that the catalogue doesn't have.
  gone.Kong = gone.TableMat = "Nowhere";
  OpenGallery();
  // These two references are taken once and kept for all the sets, which relies on the containers
  // being reused and not rebuilt.
  SceneObject& kong = *screen->Child("[Kong Detail Container]");
  SceneObject& mat = *screen->Child("[Table Mat Detail Container]");
  const auto effects = [&] { return kong.FindDescendant("[Custom FX Preview Container]")->ChildCount(); };

  screen->ShowSetDetails("Azure");
  Settle();
  EXPECT_EQ(effects(), 1);
  EXPECT_TRUE(person.Sees(*kong.FindDescendant("Azure")));
  Screenshot("customization_gallery_set_with_effect");
  EXPECT_TRUE(person.Sees(*mat.FindDescendant("[Decal L]")));
  EXPECT_TRUE(person.Sees(*mat.FindDescendant("[Decal R]")));
  EXPECT_EQ(TextOf(*kong.FindDescendant("[Owned]")), "Not owned");

  screen->ShowSetDetails("Crimson");
  Settle();
  EXPECT_TRUE(person.Sees(*mat.FindDescendant("[Table Mat Texture]")));
  EXPECT_FALSE(person.Sees(*mat.FindDescendant("[Decal L]")));
  EXPECT_FALSE(person.Sees(*mat.FindDescendant("[Decal R]")));

  screen->ShowSetDetails("Azure");
  // Asked for while Azure's effect may still be loading. The late arrival must not fill a piece
  // that should now be empty.
  screen->ShowSetDetails("Gone");
  Settle();
  EXPECT_EQ(effects(), 0);
  // A piece without a group says nothing about ownership: the label is blank, not "Not owned" as
  // it was for Azure's kong effect.
  EXPECT_EQ(TextOf(*kong.FindDescendant("[Owned]")), "");
  EXPECT_FALSE(person.Sees(*mat.FindDescendant("[Table Mat Texture]")));
  EXPECT_FALSE(person.Sees(*mat.FindDescendant("[Decal L]")));
  EXPECT_EQ(TextOf(*mat.FindDescendant("[Owned]")), "");
  Screenshot("customization_gallery_set_of_missing_pieces");
}

TEST_F(Gallery, WithoutFeaturedSetsTheirListIsEmpty) {
  // Cleared before the gallery opens, so the empty list is what it builds from. The count reads
  // 0/0 and no info panel is shown for want of a selected set.
  core::MatchCustomizablesMap::Current()->featuredSets.clear();
  OpenGallery();
  person.Click("[Table Btn]");
  EXPECT_EQ(TextOf("[Unlocked Count]"), "Unlocked 0/0");
  EXPECT_EQ(screen->Child("[Customize Table Content]")->ChildCount(), 0);
  EXPECT_FALSE(person.Sees("[Featured Info Panel]"));
}

TEST_F(Gallery, WithNoGalleryTheRedrawJustFinishes) {
  const test::TestGraph graph(R"(<State name="Redraw" next="Done"><CustomizationGalleryPlayerUpdate/></State>
                                 <State name="Done"/>)");
  // One frame is enough to reach the end, so the redraw doesn't wait for a gallery to appear.
  RunFrames(1);
  EXPECT_EQ(graph.State(), "Done");
}

TEST_F(Gallery, TheCameraIsPlacedByTheShapeOfTheScreenAndGivenBack) {
  const struct {
    int width, height;
    float fieldOfView;
    engine::Vec3 position;
  } cases[] = {
      {2000, 1000, 15.5f, {0, 710, -988}}, {1620, 1000, 23.7f, {0, 715, -786}}, {1024, 768, 23.7f, {0, 715, -786}}};
  for (const auto& [width, height, fieldOfView, position] : cases) {
    // The size is set before the gallery opens, since the camera is placed for it and its target
    // takes the same size.
    engine::Display::SetSize(width, height);
    OpenGallery();
    const Handle<engine::Camera> camera = screen->Preview().camera;
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->fieldOfView, fieldOfView) << width << "x" << height;
    // Under "[Cameras]", which the template places.
    EXPECT_LT(glm::distance(camera->Owner().LocalPosition(), position), 0.01f) << width << "x" << height;
    EXPECT_EQ(camera->Owner().Parent()->Name(), "[Cameras]");
    EXPECT_EQ(camera->target->Size(), engine::Vec2(width, height));
    // Hidden for a while, it keeps its table.
    screen->Hide();
    Settle();
    screen->Show();
    Settle();
    EXPECT_EQ(screen->Child("[Table Preview]").Get<engine::RawImage>()->GetTexture(), camera->target);
    person.Click("[Exit Btn]");
    Settle();
    // Closing must release the camera, or each round would leave one more behind.
    EXPECT_TRUE(engine::Camera::Live().empty());
  }
  EXPECT_THAT(heard, ElementsAre("close", "close", "close"));
}

TEST_F(Gallery, ShowsTheSetDetailsOfAFeaturedSet) {
  SetLanguage("loc_tw");
  OpenGallery();
  person.Click("[Table Btn]");
  person.Click(*Panel("[Featured Info Panel]").FindDescendant("[Detail Btn]"));
  EXPECT_TRUE(person.Sees("[Set Preview Container]"));
  // The default content has no win effects, so the set's details leave that piece out. The tile
  // back reads as owned and the mat as not owned, which matches the player's record for Azure.
  EXPECT_FALSE(person.Sees("[Hu Detail Container]"));
  EXPECT_EQ(TextOf("[Tile Backing Detail Container]/[Owned]"), "已擁有");
  EXPECT_EQ(TextOf("[Table Mat Detail Container]/[Owned]"), "未擁有");
  Settle();
  Screenshot("customization_gallery_set_tw");
  person.Click("[Set Close Btn]");
  EXPECT_FALSE(person.Sees("[Set Preview Container]"));

  person.Click(*Panel("[Featured Info Panel]").FindDescendant("[Preview Btn]"));
  Settle();
  EXPECT_TRUE(screen->IsPreviewingSkin());
  // The preview from the featured panel dresses the table in the set's pieces, among them a mat
  // the player doesn't own.
  EXPECT_TRUE(Shows(*screen->Owner().FindDescendant("TableSurface"), "art/table/felt_blue"));
  Screenshot("customization_gallery_set_preview_tw", 1024, 768);

  person.Click("[Exit Btn]");
  Settle();
  // The language changes while no gallery is open, and the next one is built in it.
  SetLanguage("loc_cn");
  OpenGallery();
  person.Click("[Frame Backing Btn]");
  Settle();
  Screenshot("customization_gallery_cn", 1024, 768);
}

}  // namespace
}  // namespace tilehaven::screens

/*
 * Tests Node, the chaining wrapper around a scene object: finding children, setting text, images,
 * colours and click handlers, and binding variables to named children. Setters return the node
 * even when the object or component is absent, so a chain runs to its end and the failure shows up
 * in the log instead.
 */
#include "ui/scene_object_extensions.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/text/label_3d.h"
#include "fixtures/ui/ui_test.h"

namespace tilehaven::ui {
namespace {

using namespace engine;
using Nodes = test::UiTest;

TEST_F(Nodes, FindChildPrefersOwnChildrenAndThenTheEarlierBranch) {
  const Node root = Spawn(R"(<Object name="Root">
    <Object name="One"><Object name="A"/><Object name="Deep"><Object name="B"/></Object></Object>
    <Object name="A"><Object name="B"/></Object>
  </Object>)");
  EXPECT_EQ(root.FindChild("A")->Path(), "Root/A");
  // The search goes depth first after the direct children: B under One/Deep wins over the
  // shallower A/B because One comes first.
  EXPECT_EQ(root.FindChild("B")->Path(), "Root/One/Deep/B");
  EXPECT_EQ(root.FindChild("Deep/B")->Path(), "Root/One/Deep/B");
  EXPECT_FALSE(root.FindChild("Root"));

  root.Clear();
  // Clear without an argument leaves the children in place for now, and Clear(true) removes them
  // within the call.
  EXPECT_EQ(root->ChildCount(), 2);
  root.Clear(true);
  EXPECT_EQ(root->ChildCount(), 0);
}

TEST_F(Nodes, WhatIsMissingIsLoggedAndTheChainGoesOn) {
  const Node root = Spawn(R"(<Object name="Bare"><Object name="Sign"><Label3D/></Object></Object>)");
  EXPECT_EQ(root.SetText("a").OnClick(nullptr).SetImage(nullptr).GetColor(), Color::Clear());
  EXPECT_TRUE(test::Logged(log::Level::Info, "SetText: cannot find the Text component for Bare "));
  EXPECT_TRUE(test::Logged(log::Level::Info, "SetImage: cannot find the Graphic component for Bare"));
  EXPECT_FALSE(test::Logged("OnClick"));
  // The empty node still knows the name it was looked up by, and the error reports it.
  root.FindChild("Lost").SetText("a");
  EXPECT_TRUE(test::TakeError("SetText: the object Lost is missing"));

  Handle<Label3D> label;
  root.FindChild("Sign").SetText("East");
  root.BindVariable(label, "Sign");
  // A failed bind leaves the variable as it was, which is why the label still reads "East" below.
  root.BindVariable(label, "Lost");
  EXPECT_TRUE(test::TakeError("BIND CANNOT FIND Lost"));
  EXPECT_EQ(label->Text(), "East");
  Handle<Image> image;
  root.BindVariable(image, "Sign");
  EXPECT_TRUE(test::TakeError("BIND CANNOT FIND COMPONENT IN Sign"));
}

TEST_F(Nodes, AlphaGoesToTheGroupBeforeTheGraphic) {
  const Node grouped = Node(Spawn("<Object><CanvasGroup/><Image/></Object>")).SetAlpha(0.5f);
  EXPECT_EQ(grouped.Get<CanvasGroup>()->Alpha(), 0.5f);
  // The image keeps its own alpha; setting both would dim it twice, to 0.25.
  EXPECT_EQ(grouped.GetColor().a, 1);
  EXPECT_EQ(Node(Spawn("<Object><Image/></Object>")).SetAlpha(0.5f).GetColor().a, 0.5f);
}

TEST_F(Nodes, AClickHandlerIsRemovedByIdentity) {
  const Node button = Spawn("<Object><Button/></Object>");
  // Kept in a variable because removal compares identity: the same callback must be passed to
  // OnClick and to RemoveOnClick.
  const Callback<> first = Hear("first");
  button.OnClick(first).OnClick(Hear("second")).RemoveOnClick(first).Get<Button>()->Click();
  button.ClearOnClick().Get<Button>()->Click();
  EXPECT_THAT(heard, testing::ElementsAre("second"));
}

TEST_F(Nodes, CountsTheFirstColumnAndRowOfAGrid) {
  const Node grid = Spawn(R"(<Object><Canvas/><GridLayout columns="4"/></Object>)");
  // Seven cells in four columns make rows of 4 and 3, so the first column holds 2 and the first
  // row 4. The frame that follows lets the layout place them before they are counted.
  for (int i = 0; i < 7; ++i) Spawn(R"(<Object size="10"/>)", grid);
  RunFrames();
  int column = 0, row = 0;
  grid.GetColumnAndRow(column, row);
  EXPECT_EQ(std::pair(column, row), std::pair(2, 4));
}

}  // namespace
}  // namespace tilehaven::ui

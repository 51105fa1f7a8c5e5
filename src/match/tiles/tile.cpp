#include "match/tiles/tile.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "base/run_state_fwd.h"
#include "core/cosmetics/match_customizable_controller.h"
#include "core/hub/game_client.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/pose_tweens.h"
#include "match/driver/game_network.h"
#include "match/seats/participant.h"
#include "match/tiles/tile_manager.h"
#include "model/match/match_player.h"
#include "platform/random.h"
#include "ui/scene/vidazedi.h"
#include "ui/sprites/sprite_library.h"

namespace tilehaven::match {

using namespace engine;

namespace {

constexpr Color GREY_FACE{0.35f, 0.35f, 0.35f, 1};
constexpr float SHADOW_HEIGHT = 0.5f;

// The same as object.Position(), by the same products in the same order, without the rest of the object's matrix: a
// flying tile asks where its body is on every frame, and nothing else in the frame wants the body's matrix.
Vec3 PositionOf(const SceneObject& object) {
  const Vec4 local(object.LocalPosition(), 1);
  const SceneObject* parent = object.ParentObject();
  if (!parent) return Vec3(local);
  const Mat4& above = parent->LocalToWorld();
  return Vec3(above[0] * local[0] + above[1] * local[1] + above[2] * local[2] + above[3] * local[3]);
}

// ToEuler(rotation).y by the same steps, without the two other angles: a turning tile asks on every frame.
float YawOf(Quat rotation) {
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
  // Looking straight up or down, y takes the turn about the vertical that z shares. The sum of squares is within a
  // hair of hypot's square, so only a sum near the bound's square needs hypot to tell.
  const double squares = m[2][0] * m[2][0] + m[2][2] * m[2][2];
  const bool upright = squares < 0.99e-8 || (squares <= 1.01e-8 && std::hypot(m[2][0], m[2][2]) < 1e-4);
  const double degrees = glm::degrees(upright ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]));
  // Rounding noise around zero must not read back as 359.99999.
  return static_cast<float>(degrees < -1e-4 ? degrees + 360 : std::max(degrees, 0.0));
}

// FromEuler({-90, yaw, 0}), by the same products, with the two factors that never change worked out once.
Quat FlatTurn(float yaw) {
  static const Quat TILT = AngleAxis(-90, RIGHT);
  static const Quat NO_ROLL = AngleAxis(0, FORWARD);
  return AngleAxis(yaw, UP) * TILT * NO_ROLL;
}

Tween Delayed(const Tween& tween, Ease ease, float delay) {
  if (delay > 0) tween.Delay(delay);
  return tween.Ease(ease);
}

Handle<core::MatchCustomizableController> Customizables() {
  return core::GameClient::Current()->MatchCustomizableController();
}

model::MatchEffect BackingOf(const model::MatchPlayer& player) {
  const auto* chosen = player.matchPlayerSelectedEffects.Find(EnumName(model::MatchEffectType::TILE_BACKING));
  if (chosen && *chosen && core::MatchCustomizableController::IsShowCustomizable(*GameNetwork::Instance()->match)) {
    return **chosen;
  }
  return Customizables()->defaultMatchEffect;
}

}  // namespace

DEFINE_CLASS(Tile, "ZuzezorEveza.Tile", FIELD(Mesh), FIELD(MeshRenderer), FIELD(Face), FIELD(Shadow), FIELD(HintArrow),
             FIELD(isPreview));

void Tile::OnCreate() {
  defaultTileBackingTexture = MeshRenderer->MainTexture();
  meshRendererDefaultOrientation = MeshRenderer->Owner().LocalEuler();
  bodyRestRotation = Mesh->LocalRotation();
  Reset();
}

void Tile::OnFirstRun() {
  if (const Handle<SceneObject> above = Owner().Parent(); isPreview && above) {
    if (const auto row = above->Get<TileRow>()) Parent = row;
  }
  UpdateShadow();
  locked = true;
}

void Tile::SetTileID(int id, const Shared<model::MatchPlayer>& player) {
  tileData = TileManager::GetTileData(id);
  tileID = id;
  Face->SetSprite(tileData->SpriteFrame);
  DebugName = Format("{0} {1}", tileData->SuitRank, tileData->ID);
  if (!player) return;
  const model::MatchEffect backing = BackingOf(*player);
  SetTileSkin(backing.effect, backing.level);
}

bool Tile::IsSameSuit(const model::Tile& other) const { return Suit() == other.tileSuit; }

bool Tile::IsSameRank(const model::Tile& other) const { return Rank() == other.tileNum; }

bool Tile::IsEqual(const model::Tile& other) const { return IsJoker() || tileID == other.tileID; }

int Tile::CompareTo(const Tile& other) const {
  if (!tileData) return 1;
  if (!other.tileData) return -1;
  return std::clamp(tileData->ID - other.tileData->ID, -1, 1);
}

void Tile::SetTileSkin(std::string_view skinName, int64_t level) {
  ui::SpriteLibrary::SetMaterialForSceneObject(MeshRenderer->Owner(), core::MatchCustomizablesMap::SpriteLibraryName(),
                                               Customizables()->GetTileBackingKey(skinName, level));
}

void Tile::ResetTileBacking() { MeshRenderer->SetMainTexture(defaultTileBackingTexture); }

void Tile::SetGreyed(bool value) {
  if (greyed == value) return;
  greyed = value;
  const Handle<TileManager> manager = TileManager::Instance();
  const Shared<Texture> backing = MeshRenderer->MainTexture();
  Face->SetColor(greyed ? GREY_FACE : Color::White());
  MeshRenderer->SetMaterial(greyed ? manager->TileMaterialGrey : manager->TileMaterialNormal);
  MeshRenderer->SetMainTexture(backing);
}

void Tile::FlipMeshRenderer() {
  SceneObject& shell = MeshRenderer->Owner();
  shell.SetLocalEuler({Vec2(shell.LocalEuler()), 180});
}

void Tile::UpdateShadow() {
  const Vec3 body = PositionOf(*Mesh);
  const TileRow* row = Parent.Get();
  const Vec3 cast = body + (row ? row->Forward : Vec3(0)) * (body.y + SHADOW_HEIGHT);
  // Most flights only move the tile, and the angles are dear to work out again.
  const Quat turn = Owner().Rotation();
  const QuatBits turnBits = std::bit_cast<QuatBits>(turn);
  if (turnBits != shadowTurnFor) {
    shadowTurnFor = turnBits;
    shadowTurn = FlatTurn(YawOf(turn));
  }
  SceneObject& shadow = *Shadow;
  // A flight mostly moves the tile without turning it. Under the tile, as the template lays it, the shadow's turn
  // then comes out as it is: it is worked out from the tile's rotation alone, through shadowTurn.
  const bool underTile = shadow.ParentObject() == &Owner();
  if (!underTile || turnBits != shadowTurnSetFor || std::bit_cast<QuatBits>(shadow.LocalRotation()) != shadowTurnSet) {
    shadow.SetRotation(shadowTurn);
    shadowTurnSetFor = underTile ? std::optional(turnBits) : std::nullopt;
    shadowTurnSet = std::bit_cast<QuatBits>(shadow.LocalRotation());
  }
  shadow.SetPosition({cast.x, SHADOW_HEIGHT, cast.z});
}

Vec2 Tile::ScreenPos() {
  if (const Vec3 body = Mesh->Position(); body != CachedWorldPos) {
    CachedScreenPos = Vec2(TileManager::Camera->WorldToViewport(body));
    CachedWorldPos = body;
  }
  return CachedScreenPos;
}

void Tile::Reset() {
  ResetTileBacking();
  DebugName.clear();
  locked = true;
  SetGreyed(false);
  Parent = nullptr;
  Spawned = false;
  MeshRenderer->Owner().SetLocalEuler(meshRendererDefaultOrientation);
  StopTweens();
  if (HintArrow) HintArrow->SetActive(false);
  if (!isPreview) Owner().SetActive(false);
}

Handle<TileRow> Tile::GetParentRow() const { return Parent; }

Handle<Participant> Tile::GetOwnerParticipant() const { return Parent ? Parent->OwnerParticipant : nullptr; }

void Tile::SetParent(Handle<TileRow> row, Callback<> onRescaled) {
  if (row == Parent) return;
  if (Parent) std::erase(Parent->TileList, Handle<Tile>(this));
  Parent = row;
  if (!row) return Owner().SetParent(nullptr);

  row->TileList.emplace_back(this);
  Owner().SetParent(row->Owner());
  if (row->ScaleTiles()) onRescaled();
}

Handle<Tile> Tile::Clone() const {
  const Handle<Tile> clone = TileManager::Instance()->SpawnTile();
  clone->Owner().SetParent(Owner().Parent());
  clone->CopyReplace(*this);
  return clone;
}

float Tile::ScaleToMatch(const Tile& other) const {
  const Handle<SceneObject> above = Owner().Parent();
  return other.Owner().WorldScale().x / (above ? above->WorldScale().x : 1);
}

void Tile::CopyTransform(const Tile& other) { FlyTo_Immediate(ScaleToMatch(other), other.Owner()); }

void Tile::CopyReplace(const Tile& other) {
  Owner().SetActive(true);
  SetTileID(other.tileID);
  CopyTransform(other);
}

void Tile::RaiseTile(bool animate, float height) {
  if (animate) {
    MoveLocalTo(Mesh, Along::Y, height, 0.2f).Ease(Ease::OutBack);
  } else {
    Mesh->SetLocalPosition(UP * height);
  }
  Raised = true;
}

void Tile::LowerTile(bool animate, bool strong) {
  if (animate) {
    MoveLocalTo(Mesh, Along::Y, 0, strong ? 0.3f : 0.21f).Ease(strong ? Ease::OutBounce : Ease::OutExpo);
  } else {
    Mesh->SetLocalPosition(Vec3(0));
  }
  Raised = false;
}

void Tile::StopTweens() {
  KillTweens(Owner());
  if (!Mesh) return;
  // Raised or not: the rest of a hop or of a push would leave the body off its place for good.
  KillTweens(Mesh);
  Mesh->SetLocalPosition(Vec3(0));
  Mesh->SetLocalRotation(bodyRestRotation);
}

void Tile::SlamTile() {
  const Vec3 place = Owner().Position();
  const Quat rotation = Owner().Rotation();
  Owner().SetPosition(place + FORWARD * 25.0f);
  Owner().SetEuler({30, 0, 0});
  Animate_FlyTo(place, 0.7f, Ease::OutQuart);
  RotateTo(Owner(), rotation, 0.4f).Ease(Ease::OutBounce);
}

void Tile::Hop(float delay, float height, float slowness) {
  // In the tile's own space, so that the body comes back even if the tile turns meanwhile.
  const Vec3 lift = Owner().PointToLocal(Owner().Position() + UP * height);
  const float fall = 0.2f * slowness + 0.3f;
  Sequence()
      .AppendInterval(delay)
      .Append(MoveLocalBy(Mesh, lift, 0.04f * slowness + 0.05f).Ease(Ease::OutQuart))
      .Join(RotateBy(Mesh, ui::Vidazedi::RandomOffset(15, 0), 0.05f))
      .Append(MoveLocalBy(Mesh, -lift, fall).Ease(Ease::OutBounce))
      .Join(RotateLocalTo(Mesh, bodyRestRotation, fall));
}

Tween Tile::Animate_FlyTo(Vec3 destination, float duration, Ease ease, float delay) {
  return Delayed(MoveTo(Owner(), destination, duration), ease, delay).OnUpdate(this, &Tile::UpdateShadow);
}

Tween Tile::Animate_ScaleTo(float scale, float duration, Ease ease, float delay) {
  return Delayed(ScaleTo(Owner(), scale, duration), ease, delay);
}

Tween Tile::Animate_RotateTo(Vec3 eulerAngles, float duration, Ease ease, float delay) {
  return Delayed(RotateTo(Owner(), FromEuler(eulerAngles), duration), ease, delay);
}

Tween Tile::TurnTo(Vec3 eulerAngles, float duration, Ease ease, float delay) {
  return Animate_RotateTo(eulerAngles, duration, ease, delay).OnUpdate(this, &Tile::UpdateShadow);
}

void Tile::Jolt(float degrees, float yShare) {
  Owner().SetEuler(Owner().Euler() + ui::Vidazedi::RandomOffset(degrees, yShare));
}

Tween Tile::FlyTo(Handle<Tile> other, float duration, Ease ease, float delay) {
  const Tween move = Delayed(MoveTo(Owner(), other->Owner().Position(), duration), ease, delay);
  Animate_RotateTo(other->Owner().Euler(), duration, ease, delay);
  Animate_ScaleTo(ScaleToMatch(*other), duration, ease, delay);
  return move;
}

void Tile::FlyTo(Handle<TileRow> row, float duration, Ease ease, float delay, bool shake) {
  // A tile that makes the row shrink belongs in its slot of the new layout.
  const bool joins = row != Parent;
  SetParent(row);
  FlyTo(row, row->GetPosition(joins ? row->Count() - 1 : row->Count()), duration, ease, delay, shake);
}

void Tile::FlyTo(Handle<TileRow> row, Vec3 position, float duration, Ease ease, float delay, bool shake) {
  StopTweens();
  Animate_FlyTo(position, duration, ease, delay);
  if (shake) Jolt(20, 1);
  SettleInto(row->Owner().Euler(), 1, duration, ease, delay);
  SetParent(row);
}

void Tile::FlyTo(float scale, Handle<SceneObject> destination, float duration, Ease ease, float delay,
                 float randomAngle) {
  StopTweens();
  Animate_FlyTo(destination->Position(), duration, ease, delay);
  Jolt(randomAngle, 1);
  SettleInto(destination->Euler(), scale, duration, ease, delay);
}

void Tile::SettleInto(Vec3 eulerAngles, float scale, float duration, Ease ease, float delay) {
  TurnTo(eulerAngles, duration, Ease::OutBack, delay + Use<platform::Random>().Float(0, 0.25f));
  Animate_ScaleTo(scale, duration, ease, delay);
}

void Tile::FlyTo_Immediate(float scale, Handle<SceneObject> destination) {
  Owner().SetPosition(destination->Position());
  Owner().SetRotation(destination->Rotation());
  Owner().SetLocalScale(Vec3(scale));
}

}  // namespace tilehaven::match

// A tile on the 3D table. It comes from the TileManager's pool, shares its id with the server's model::Tile, and lies
// in at most one row. Its origin is its centre, and its face looks along -z.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "match/tiles/tile_data.h"
#include "model/fwd.h"

namespace tilehaven::engine {
class MeshRenderer;
class SpriteRenderer;
class Texture;
}  // namespace tilehaven::engine

namespace tilehaven::match {

class Participant;
class TileRow;

class Tile final : public engine::Component {
  DECLARE_CLASS(Tile, engine::Component);

  // Identity

  int TileID() const { return tileID; }
  // Empty until it has been given an id.
  const Shared<match::TileData>& TileData() const { return tileData; }
  // With a player it also takes that player's backing. Throws for an id that the tile table lacks.
  void SetTileID(int id, const Shared<model::MatchPlayer>& player = nullptr);

  bool IsBonusTile() const { return tileData->IsBonusTile; }
  bool IsJoker() const { return tileData->IsJoker; }
  const std::string& Suit() const { return tileData->Suit; }
  int Rank() const { return tileData->Rank; }
  bool IsSameSuit(const Tile& other) const { return Suit() == other.Suit(); }
  bool IsSameSuit(const model::Tile& other) const;
  bool IsSameRank(const Tile& other) const { return Rank() == other.Rank(); }
  bool IsSameRank(const model::Tile& other) const;
  // A joker equals any tile, unlike in model::Tile::IsEqual.
  bool IsEqual(const model::Tile& other) const;
  // By the tile table's order; a tile without an id comes last.
  int CompareTo(const Tile& other) const;
  std::string ToString() const { return tileData->SuitRank; }

  // Look

  void SetTileSkin(std::string_view skinName, int64_t level);
  void ResetTileBacking();
  bool Greyed() const { return greyed; }
  void SetGreyed(bool value);
  bool Locked() const { return locked; }
  void SetLocked(bool value) { locked = value; }
  // Half a turn of the body, which keeps the backing upright on a tile that is turned face down.
  void FlipMeshRenderer();
  void UpdateShadow();
  // Of the body, from 0 to 1 across the table camera's view.
  engine::Vec2 ScreenPos();

  // Place

  // Gives it back to the pool. Its row's list is not touched.
  void Reset();
  Handle<TileRow> GetParentRow() const;
  Handle<Participant> GetOwnerParticipant() const;
  // It joins the end of the row without moving. The callback runs when that made the row shrink.
  void SetParent(Handle<TileRow> row, Callback<> onRescaled = nullptr);
  Handle<Tile> Clone() const;
  void CopyTransform(const Tile& other);
  void CopyReplace(const Tile& other);

  // Motion

  void RaiseTile(bool animate, float height);
  void LowerTile(bool animate, bool strong = false);
  void StopTweens();
  void SlamTile();
  // The body jumps and bounces back. A slowness of about 1 is usual.
  void Hop(float delay, float height, float slowness);

  engine::Tween Animate_FlyTo(engine::Vec3 destination, float duration, engine::Ease ease, float delay = 0);
  engine::Tween Animate_ScaleTo(float scale, float duration, engine::Ease ease, float delay = 0);
  engine::Tween Animate_RotateTo(engine::Vec3 eulerAngles, float duration, engine::Ease ease, float delay = 0);
  // The same with the shadow following.
  engine::Tween TurnTo(engine::Vec3 eulerAngles, float duration, engine::Ease ease, float delay = 0);

  // Knocks it askew by up to that angle about x and z, and by `yShare` of it about y.
  void Jolt(float degrees, float yShare);

  // Onto another tile's place, joining no row.
  engine::Tween FlyTo(Handle<Tile> other, float duration, engine::Ease ease, float delay);
  // Into a row, which lists it at once: to the next free slot, or to a position.
  void FlyTo(Handle<TileRow> row, float duration, engine::Ease ease, float delay, bool shake);
  void FlyTo(Handle<TileRow> row, engine::Vec3 position, float duration, engine::Ease ease, float delay, bool shake);
  // To an object's pose, joining no row.
  void FlyTo(float scale, Handle<engine::SceneObject> destination, float duration, engine::Ease ease, float delay,
             float randomAngle);
  void FlyTo_Immediate(float scale, Handle<engine::SceneObject> destination);

  std::string DebugName;
  Handle<engine::SceneObject> Mesh;  // The body: what is raised, lowered and bounced.
  Handle<engine::MeshRenderer> MeshRenderer;
  Handle<engine::SpriteRenderer> Face;
  Handle<engine::SceneObject> Shadow;
  Handle<engine::SceneObject> HintArrow;
  bool Spawned = false;
  bool Raised = false;
  Handle<TileRow> Parent;

 private:
  void OnCreate() override;
  void OnFirstRun() override;

  void SettleInto(engine::Vec3 eulerAngles, float scale, float duration, engine::Ease ease, float delay);
  float ScaleToMatch(const Tile& other) const;

  bool isPreview = false;
  int tileID = 0;
  Shared<match::TileData> tileData;
  bool greyed = false;
  bool locked = true;
  Shared<engine::Texture> defaultTileBackingTexture;
  engine::Vec3 meshRendererDefaultOrientation{0};
  engine::Quat bodyRestRotation = engine::NO_ROTATION;
  engine::Vec2 CachedScreenPos{0};
  engine::Vec3 CachedWorldPos{0};
  // The shadow's rotation in the world, and the tile's rotation bit for bit that it was worked out from.
  using QuatBits = std::array<uint32_t, 4>;
  std::optional<QuatBits> shadowTurnFor;
  engine::Quat shadowTurn = engine::NO_ROTATION;
  // The tile's rotation that the shadow's local rotation was last set from under the tile, and what that came to.
  std::optional<QuatBits> shadowTurnSetFor;
  QuatBits shadowTurnSet{};
};

using Tiles = std::vector<Handle<Tile>>;

}  // namespace tilehaven::match

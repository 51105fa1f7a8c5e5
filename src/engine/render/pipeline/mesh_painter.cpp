#include "engine/render/pipeline/mesh_painter.h"

#include <algorithm>
#include <climits>
#include <glm/matrix.hpp>

namespace tilehaven::engine {
namespace {

// A size that is animated would otherwise add a mesh every frame.
constexpr size_t MOST_MESHES = 64;
// Lets a surface reach its full colour before it faces the light squarely.
constexpr float LIGHT_GAIN = 1.2f;
// How far a fringe stands before its edge, in pixels, so that the surface which the mesh rests on does not hide it.
constexpr float FRINGE_LIFT = 1.5f;

// Fringes come after what lies beneath meshes and before everything else that is blended.
constexpr SortKey FRINGE_KEY{0, 0, Bounds::FAR_OUT};

Vec3 Rgb(const Color& color) { return {color.r, color.g, color.b}; }
Pixel ToPixel(Vec3 rgb) { return Pixel::From({rgb.x, rgb.y, rgb.z, 1}); }

float Highlight(float alignment) {
  for (int i = 0; i < 4; ++i) alignment *= alignment;
  return alignment / 2;
}

}  // namespace

void MeshPainter::Add(const MeshRenderer& renderer, const View& view) {
  const Mat4& localToWorld = renderer.Owner().LocalToWorld();
  const float volume = glm::determinant(glm::mat3(localToWorld));
  if (volume == 0) return;
  const Mesh& mesh = MeshOf(renderer);
  const Bounds bounds = Project(mesh, view.worldToClip * localToWorld);
  if (!bounds.IsInView()) return;

  const float winding = volume > 0 ? 1 : -1;
  const float distance = view.DistanceTo(Vec3(localToWorld[3]));
  const Placement placement = textures.Place(renderer.MainTexture().Get());
  FindVisibleFaces(mesh, winding);
  Light(mesh, renderer, view, placement);
  BuildFringe(mesh, view, winding, distance);

  // The depth buffer orders solid things, so they need no bounds. Near ones go first, to spare hidden pixels.
  batcher.BeginGroup({INT_MIN, 0, -distance});
  batcher.Add({placement.texture, 0, Shading::Lit, false}, {}, vertices, triangles, bounds);
  batcher.BeginGroup(FRINGE_KEY);
  batcher.Add({placement.texture, 0, Shading::Lit, true}, bounds, fringe, fringeTriangles);
}

const Mesh& MeshPainter::MeshOf(const MeshRenderer& renderer) {
  for (const KnownMesh& known : meshes) {
    if (known.shape == renderer.shape && known.size == renderer.size && known.bevel == renderer.bevel)
      return known.mesh;
  }
  if (meshes.size() == MOST_MESHES) meshes.clear();
  meshes.push_back({renderer.shape, renderer.size, renderer.bevel, {renderer.shape, renderer.size, renderer.bevel}});
  return meshes.back().mesh;
}

Bounds MeshPainter::Project(const Mesh& mesh, const Mat4& localToClip) {
  Bounds bounds;
  vertices.resize(mesh.points.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    vertices[i].position = localToClip * Vec4(mesh.points[i].position, 1);
    bounds.Include(vertices[i].position);
  }
  return bounds;
}

void MeshPainter::FindVisibleFaces(const Mesh& mesh, float winding) {
  faceIsVisible.clear();
  triangles.clear();
  for (const auto& face : mesh.faces) {
    // Without dividing by w this holds for corners behind the camera too; the differences keep small faces exact.
    const Vec4& a = vertices[face[0]].position;
    const Vec4 b = vertices[face[1]].position - a;
    const Vec4 c = vertices[face[2]].position - a;
    const float area = a.x * (b.y * c.w - b.w * c.y) + a.y * (b.w * c.x - b.x * c.w) + a.w * (b.x * c.y - b.y * c.x);
    // Rounding must not decide for faces that are seen edge on, or each would add an outline.
    const float noise = 1e-6f * std::abs(a.w) * (std::abs(b.x) + std::abs(b.y) + std::abs(c.x) + std::abs(c.y));
    faceIsVisible.push_back(area * winding < -noise);
    if (faceIsVisible.back()) triangles.insert(triangles.end(), face.begin(), face.end());
  }
}

void MeshPainter::Light(const Mesh& mesh, const MeshRenderer& renderer, const View& view, const Placement& placement) {
  const Material& material = renderer.GetMaterial() ? *renderer.GetMaterial() : plainMaterial;
  const Camera& camera = *view.camera;
  const Vec3 backColor = Rgb(material.color * renderer.color);
  const Vec3 frontColor = Rgb(material.frontColor * renderer.color);
  const float ambient = material.lit ? camera.ambient : 1;

  // Bringing the light into the mesh's space spares turning every normal.
  const Quat toLocal = glm::inverse(renderer.Owner().Rotation());
  const Vec3 toEye = camera.orthographic ? -view.forward : Normalized(view.eye - renderer.Owner().Position());
  const Vec3 toLight = toLocal * Normalized(camera.light);
  const Vec3 halfway = Normalized(toLight + toLocal * toEye);

  for (size_t i = 0; i < vertices.size(); ++i) {
    const Mesh::Point& point = mesh.points[i];
    const float brightness = Lerp(ambient, 1.0f, Clamp01(glm::dot(point.normal, toLight) * LIGHT_GAIN));
    const float shine = material.gloss * Highlight(Clamp01(glm::dot(point.normal, halfway)));
    // The shine takes a share of the surface rather than adding to it, so ivory does not burn out.
    const Vec3 surface = (point.front ? frontColor : backColor) * brightness * (1 - shine);
    vertices[i].uv = placement.Map(point.uv);
    vertices[i].color = ToPixel(point.front ? Vec3(0) : surface);
    vertices[i].extra = ToPixel(point.front ? surface + shine : Vec3(shine));
  }
}

void MeshPainter::BuildFringe(const Mesh& mesh, const View& view, float winding, float distance) {
  fringe.clear();
  fringeTriangles.clear();
  const float lift = FRINGE_LIFT * std::abs(view.camera->HeightAt(distance)) / view.size.y;
  const Vec4 towardEye = view.worldToClip * Vec4(-view.forward * lift, 0);

  for (const Mesh::Edge& edge : mesh.edges) {
    const bool visible = faceIsVisible[edge.face];
    if (visible == (edge.otherFace != Mesh::Edge::OPEN && faceIsVisible[edge.otherFace])) continue;
    const Vertex& from = vertices[visible ? edge.from : edge.to];
    const Vertex& to = vertices[visible ? edge.to : edge.from];
    if (std::min(from.position.w, to.position.w) + towardEye.w <= 0) continue;

    const Vec2 along =
        Normalized((Vec2(to.position) / to.position.w - Vec2(from.position) / from.position.w) * view.size);
    const Vec2 outward = Vec2(-along.y, along.x) * winding * 2.0f / view.size;
    for (const int index : {0, 1, 2, 2, 1, 3}) fringeTriangles.push_back(fringe.size() + index);
    for (Vertex end : {from, to}) {
      Vec4& position = end.position;
      position.z = (position.z + towardEye.z) / (position.w + towardEye.w) * position.w;
      fringe.push_back(end);
      fringe.push_back({position + Vec4(outward * position.w, 0, 0), end.uv, end.maskUv, {}, {}});
    }
  }
}

}  // namespace tilehaven::engine

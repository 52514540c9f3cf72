// The flat-shaded renderer behind the title picture's ships.
#include "mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace title {
namespace {

// Turns convex solids into painted polygons. The Add methods append parts in model space;
// RenderMesh then takes each part through ToView, drops the faces turned away, lights the rest and
// fills them from far to near, so nearer faces overpaint farther ones without a depth buffer.
// Project shares ToView and the same scaling, so marks placed with it land on the rendered mesh.
// Faces need no winding order, because the outward side is worked out at render time from the
// part's centre, which holds only for convex parts.
Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// A zero vector comes back unchanged rather than divided by zero; RenderMesh then drops a face
// without area, since its normal keeps z at 0.
Vec3 Normalised(Vec3 a) {
  const double n = std::sqrt(Dot(a, a));
  return n > 0 ? Vec3{a.x / n, a.y / n, a.z / n} : a;
}

// Model space to view space (u, v, w in x, y, z).
Vec3 ToView(const View& view, Vec3 p) {
  // The turns run in the order bank, yaw, pitch, roll. Rotations do not commute, so reordering
  // them changes the pose that a View's angles describe.
  const double yaw = view.yaw_deg * std::numbers::pi / 180;
  const double pitch = view.pitch_deg * std::numbers::pi / 180;
  const double roll = view.roll_deg * std::numbers::pi / 180;
  const double bank = view.bank_deg * std::numbers::pi / 180;
  // Bank about the forward axis.
  p = {p.x, p.y * std::cos(bank) - p.z * std::sin(bank),
       p.y * std::sin(bank) + p.z * std::cos(bank)};
  // Yaw about the up axis.
  const double x = p.x * std::cos(yaw) - p.y * std::sin(yaw);
  // A positive yaw swings the bow away from the viewer: at 90 degrees (1, 0, 0) becomes y = 1,
  // hence w = -1.
  const double y = p.x * std::sin(yaw) + p.y * std::cos(yaw);
  // Looking at the starboard side: forward is right, up is up, port is away.
  double u = x;
  double v = p.z;
  double w = -y;
  // Pitch about the screen's horizontal.
  const double v2 = v * std::cos(pitch) - w * std::sin(pitch);
  const double w2 = v * std::sin(pitch) + w * std::cos(pitch);
  v = v2;
  w = w2;
  // Roll in the screen plane.
  const double u3 = u * std::cos(roll) - v * std::sin(roll);
  const double v3 = u * std::sin(roll) + v * std::cos(roll);
  return {u3, v3, w};
}

// A visible face ready to paint. The material pointer borrows from the mesh, which must outlive
// the list.
struct DrawnFace {
  std::vector<Pt> screen;
  double depth = 0;
  double level = 0;
  const Material* material = nullptr;
};

void AddPrism(Mesh& mesh, const std::vector<Vec3>& near_ring, const std::vector<Vec3>& far_ring,
              int material) {
  mesh.AddLoft(near_ring, far_ring, material, material);
}

}  // namespace

void Mesh::AddBox(Vec3 low, Vec3 high, int material) {
  AddTopProfile({{low.x, low.y}, {high.x, low.y}, {high.x, high.y}, {low.x, high.y}}, low.z, high.z,
                material);
}

// The outline's y becomes model z. Like the other Add methods this appends exactly one part, so
// OnTop called straight afterwards applies to it.
void Mesh::AddSideProfile(const std::vector<Pt>& outline, double y0, double y1, int material) {
  std::vector<Vec3> a;
  std::vector<Vec3> b;
  for (const Pt& p : outline) {
    a.push_back({p.x, y0, p.y});
    b.push_back({p.x, y1, p.y});
  }
  AddPrism(*this, a, b, material);
}

void Mesh::AddTopProfile(const std::vector<Pt>& outline, double z0, double z1, int material) {
  std::vector<Vec3> a;
  std::vector<Vec3> b;
  for (const Pt& p : outline) {
    a.push_back({p.x, p.y, z0});
    b.push_back({p.x, p.y, z1});
  }
  AddPrism(*this, a, b, material);
}

// Points pair up by index, so both rings must start at matching corners and run the same way
// round, or the sides twist.
void Mesh::AddLoft(const std::vector<Vec3>& ring0, const std::vector<Vec3>& ring1, int material,
                   int cap_material) {
  Part part;
  const int n = static_cast<int>(ring0.size());
  part.points = ring0;
  part.points.insert(part.points.end(), ring1.begin(), ring1.end());
  Face cap0{{}, cap_material};
  Face cap1{{}, cap_material};
  for (int i = 0; i < n; ++i) {
    cap0.corners.push_back(i);
    cap1.corners.push_back(n + i);
    // The modulo closes the ring: with n = 4, side 3 joins corners 3, 0, 4 and 7.
    part.faces.push_back({{i, (i + 1) % n, n + (i + 1) % n, n + i}, material});
  }
  part.faces.push_back(cap0);
  part.faces.push_back(cap1);
  parts.push_back(part);
}

// A parallel projection: w is dropped, so distance does not shrink anything. With origin (8, 90)
// and scale 0.85, a view point u = 100, v = 20 lands at (93, 73).
Pt Project(const View& view, Vec3 point) {
  const Vec3 p = ToView(view, point);
  return {view.origin.x + view.scale * p.x, view.origin.y - view.scale * p.y};
}

void RenderMesh(const Mesh& mesh, const View& view) {
  // The light is fixed in view space, so turning a ship changes its shading but not where the
  // light comes from.
  const Vec3 light = Normalised({-0.55, 0.65, 0.55});
  std::vector<DrawnFace> drawn;
  for (const Part& part : mesh.parts) {
    std::vector<Vec3> points;
    Vec3 centre{};
    for (const Vec3& p : part.points) {
      points.push_back(ToView(view, p));
      centre = {centre.x + points.back().x, centre.y + points.back().y, centre.z + points.back().z};
    }
    const double count = static_cast<double>(points.size());
    centre = {centre.x / count, centre.y / count, centre.z / count};
    for (const Face& face : part.faces) {
      if (face.corners.size() < 3) continue;
      Vec3 middle{};
      for (int c : face.corners) {
        middle = {middle.x + points[static_cast<std::size_t>(c)].x,
                  middle.y + points[static_cast<std::size_t>(c)].y,
                  middle.z + points[static_cast<std::size_t>(c)].z};
      }
      const double k = static_cast<double>(face.corners.size());
      middle = {middle.x / k, middle.y / k, middle.z / k};
      // Newell's normal, turned to point out of the part.
      Vec3 normal{};
      // Summing over the edges also gives a usable average normal when a lofted side is not quite
      // flat.
      for (std::size_t i = 0; i < face.corners.size(); ++i) {
        const Vec3 a = points[static_cast<std::size_t>(face.corners[i])];
        const Vec3 b =
            points[static_cast<std::size_t>(face.corners[(i + 1) % face.corners.size()])];
        normal = {normal.x + (a.y - b.y) * (a.z + b.z), normal.y + (a.z - b.z) * (a.x + b.x),
                  normal.z + (a.x - b.x) * (a.y + b.y)};
      }
      normal = Normalised(normal);
      if (Dot(normal, Sub(middle, centre)) < 0) normal = {-normal.x, -normal.y, -normal.z};
      if (normal.z <= 1e-6) continue;  // turned away
      const Material& material = mesh.materials[static_cast<std::size_t>(face.material)];
      DrawnFace d;
      d.material = &material;
      // The bias alters only the painting order; the face keeps its place on screen.
      d.depth = middle.z + part.depth_bias;
      d.level = material.emissive
                    ? material.ambient
                    : material.ambient + material.diffuse * std::max(0.0, Dot(normal, light));
      for (int c : face.corners) {
        const Vec3 p = points[static_cast<std::size_t>(c)];
        d.screen.push_back({view.origin.x + view.scale * p.x, view.origin.y - view.scale * p.y});
      }
      drawn.push_back(d);
    }
  }
  // Ascending w puts the farthest face first. The stable sort leaves equal depths in the order the
  // parts and faces were added.
  std::stable_sort(drawn.begin(), drawn.end(),
                   [](const DrawnFace& a, const DrawnFace& b) { return a.depth < b.depth; });
  // The sheen runs across the mesh's box on screen, from its upper left to its lower right.
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  for (const DrawnFace& d : drawn) {
    for (const Pt& p : d.screen) {
      left = std::min(left, p.x);
      top = std::min(top, p.y);
      right = std::max(right, p.x);
      bottom = std::max(bottom, p.y);
    }
  }
  // The floor of 1 keeps the division below valid for a tiny or empty box.
  const double span = std::max(1.0, (right - left) + (bottom - top));
  for (const DrawnFace& d : drawn) {
    const Material* m = d.material;
    const double level = d.level;
    const double sheen = m->emissive ? 0.0 : view.sheen;
    if (view.dither) {
      FillPolygon(d.screen, [=](int x, int y) {
        // t runs from 0 at the upper left to 1 at the lower right, so a sheen of 0.25 shifts the
        // level from +0.125 to -0.125.
        const double t = ((x - left) + (y - top)) / span;
        return static_cast<int>(RampColour(m->ramp, level + sheen * (0.5 - t), x, y));
      });
    } else {
      const double at = std::clamp(level, 0.0, 1.0) * static_cast<double>(m->ramp.size() - 1);
      FillPolygon(d.screen, Solid(m->ramp[static_cast<std::size_t>(std::lround(at))]));
    }
    // Edges go on right after their own fill, so nearer faces painted later can still cover them.
    if (m->outline != kNoInk) {
      for (std::size_t i = 0; i < d.screen.size(); ++i) {
        DrawLine(d.screen[i], d.screen[(i + 1) % d.screen.size()],
                 static_cast<uint8_t>(m->outline));
      }
    }
  }
}

}  // namespace title

// A small flat-shaded renderer for the title picture's ships: convex parts made of faces, seen
// from a turned view, lit from the upper left, filled far to near with dithered colour ramps.
//
// Glossary
//   model space  x forward (the bow), y to port, z up.
//   view space   u to the right of the screen, v up, w towards the viewer.
//   part         a convex solid; its faces turned away from the viewer are not drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "paint.h"

namespace title {

struct Vec3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

// How a face takes the light: its colour ramp, the level of its unlit side and how much the
// light adds; an emissive face ignores the light.
struct Material {
  std::vector<uint8_t> ramp;
  double ambient = 0.15;
  double diffuse = 0.85;
  bool emissive = false;
  int outline = kNoInk;  // colour of the face's edges, or none
};

struct Face {
  std::vector<int> corners;  // indices into the part's points
  int material = 0;
};

struct Part {
  std::vector<Vec3> points;
  std::vector<Face> faces;
  double depth_bias = 0;  // brings a part that lies on another (a painted band) in front of it
};

struct Mesh {
  std::vector<Material> materials;
  std::vector<Part> parts;

  // A box between two corners.
  void AddBox(Vec3 low, Vec3 high, int material);
  // A prism: the polygon `outline` (in the x-z plane) stretched from y0 to y1.
  void AddSideProfile(const std::vector<Pt>& outline, double y0, double y1, int material);
  // A prism: the polygon `outline` (in the x-y plane) stretched from z0 to z1.
  void AddTopProfile(const std::vector<Pt>& outline, double z0, double z1, int material);
  // A solid from two rings of points (the same count), the first ring closing one end and the
  // second the other; `cap_material` for the two ends.
  void AddLoft(const std::vector<Vec3>& ring0, const std::vector<Vec3>& ring1, int material,
               int cap_material);
  // Marks the part added last as lying on top of its neighbours.
  void OnTop(double bias = 4) { parts.back().depth_bias = bias; }
};

struct View {
  Pt origin;             // where model (0, 0, 0) lands on screen
  double scale = 1;      // pixels per model unit
  double bank_deg = 0;   // roll about the model's own forward axis, starboard wing down
  double yaw_deg = 0;    // turn around the model's up axis; 0 shows the starboard side, bow right
  double pitch_deg = 0;  // positive tips the top of the model towards the viewer
  double roll_deg = 0;   // turn in the screen plane, counter-clockwise
  bool dither = true;    // false rounds each face to one colour (for tiny craft)
  // How much brighter the mesh's upper left is than its lower right: a sheen across the faces.
  double sheen = 0.0;
};

// Where a model point lands on screen.
Pt Project(const View& view, Vec3 point);
// Draws the mesh; faces that lie beyond the picture are clipped.
void RenderMesh(const Mesh& mesh, const View& view);

}  // namespace title

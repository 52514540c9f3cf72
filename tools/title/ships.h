// The title picture's ships as meshes.
#pragma once

#include "mesh.h"

namespace title {

// The capital ship: a long hull with a dorsal spine, a bridge tower, hangar pods and an engine
// block; about 350 units from stern to bow.
Mesh CapitalShipMesh();
// The starfighter: a slim fuselage, swept wings with gun rails, two engine pods; about 230 units
// long and 200 across.
Mesh StarfighterMesh();

}  // namespace title

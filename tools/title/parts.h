// The parts of the title scene, each drawn on its own; scene.cpp puts them together.
#pragma once

#include "mesh.h"
#include "paint.h"

namespace title {

// Space: a faint nebula, the star field, the banded giant at the lower right and a small ringed
// planet. Stars keep clear of the places that must stay black.
void DrawNebula();
void DrawStars();
void DrawGiantPlanet();
void DrawRingedPlanet();

// How the capital ship and the large starfighter are seen.
View CapitalShipView();
View StarfighterView();

// The battle: the capital ship with its lit windows, the large starfighter, small fighters far
// off, laser fire and hits.
void DrawCapitalShip();
void DrawStarfighter();
void DrawDistantFighters();
void DrawLaserFire();

// A small delta-winged fighter with gun rails at its wing tips, nose towards `heading_deg`
// (counter-clockwise from the right); at scale 1 it spans some 30 x 19 pixels.
void DrawSmallFighter(Pt centre, double heading_deg, double scale);
// A laser bolt from a to b: a coloured line with a bright core.
void DrawBolt(Pt a, Pt b, uint8_t colour, uint8_t core);
// A burst of fire of radius r around c.
void DrawBurst(Pt c, double r, uint32_t seed);

}  // namespace title

#pragma once
// The text form the content models are written in, one command a line; '#' starts a comment. Cells are
// whole numbers, x to the right, y up, z towards the viewer (a model's front faces +z, which is the side
// a stamped object turns towards the camera, and demo and featured models are written turned half
// round so that it faces the editor camera); ranges include both ends.
//
//   name Pingis                   the metadata name (featured creations); the rest of the line
//   about A friendly penguin      the one-line description; the rest of the line
//   size 16 | size X Y Z          the model's box, before anything is drawn; cells outside it are errors
//   kind W ConcreteWhite          a one-character name for a block kind ('.' is always Clear)
//
//   box    x0 y0 z0 x1 y1 z1 K    a solid box          shell  ...  its six faces
//   walls  x0 y0 z0 x1 y1 z1 K    its four sides       frame  ...  its twelve edges
//   cylinder cx cz y0 y1 r K      upright disc stack   pipe   cx cz y0 y1 r K   its one-cell rim
//   cone cx cz y0 y1 r0 r1 K      radius r0 at y0 to r1 at y1
//   xcylinder cy cz x0 x1 r K     lying along x        zcylinder cx cy z0 z1 r K  lying along z
//   sphere cx cy cz r K           ellipsoid cx cy cz rx ry rz K       dome cx cy cz rx ry rz K (y >= cy)
//   line x0 y0 z0 x1 y1 z1 K      a one-cell line
//   replace x0 y0 z0 x1 y1 z1 FROM TO         every FROM cell of the box becomes TO
//   speckle x0 y0 z0 x1 y1 z1 FROM TO PCT     about PCT percent of them, by a fixed hash of the cell
//   (centres and radii may be fractions: "cylinder 7.5 7.5 0 3 2 W" centres a disc between cells;
//   round solids are cut off at the box, everything else must lie inside it)
//
//   repeat N dx dy dz ... end     the enclosed lines N times, shifted by (dx, dy, dz) each time
//   mirror x C | mirror z C ... end   the enclosed lines as written and mirrored (x becomes C - x)
//   layers x y z ... end          a top view per layer, lowest layer first, layers parted by "--";
//                                 each row "|...|" runs along +x, rows run along +z (the last row is
//                                 the front); ' ' leaves a cell alone, other characters are kinds
//   picture x y z DEPTH ... end   a front view: rows "|...|" top row first, along +x, DEPTH cells deep
//                                 from z towards +z; (x, y) is the lower left corner
//   tube SHAPE K [smooth N] ... end   a freeform tube; each line "x y z r" is a point in cells (may be
//                                 fractions) and its radius; smooth N puts N-1 rounded points between two
#include <string>
#include <string_view>

#include "content/ModelSource.h"

namespace content {

// Throws std::runtime_error "<sourceName>:<line>: <reason>" for anything it cannot read or draw.
ModelSource RunModelScript(std::string_view text, const std::string& sourceName);

}  // namespace content

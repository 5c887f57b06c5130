#pragma once
// The block kind whose flat colour (KindColors.h) is nearest a colour in OKLab, among the kinds that
// show one colour from every side (HasFlatColour). The kinds are kept in order of lightness, and a search
// walks out from the colour's own lightness both ways, stopping where the lightness alone differs more
// than the best match found: the same answer as comparing with every kind, in a fraction of the steps.
#include <cstdint>
#include <vector>

#include "import/picture/Oklab.h"
#include "model/ColorCode.h"

namespace importing {

class NearestKind {
  public:
    NearestKind();
    ColorCode Of(const Oklab& colour) const;
    ColorCode Of(uint32_t rgb) const { return Of(ToOklab(rgb)); }

    struct Candidate {
        ColorCode kind;
        Oklab colour;
    };
    // Ascending in lightness.
    const std::vector<Candidate>& Candidates() const { return candidates_; }

  private:
    std::vector<Candidate> candidates_;
};

}  // namespace importing

#include "import/picture/NearestKind.h"

#include <algorithm>
#include <limits>

#include "model/KindColors.h"

namespace importing {

NearestKind::NearestKind() {
    for (int value = 1; value < kColorCodeCount; ++value) {
        const auto kind = static_cast<ColorCode>(value);
        if (HasFlatColour(kind)) candidates_.push_back({kind, ToOklab(GetKindRgb(kind))});
    }
    std::stable_sort(candidates_.begin(), candidates_.end(),
                     [](const Candidate& p, const Candidate& q) { return p.colour.L < q.colour.L; });
}

ColorCode NearestKind::Of(const Oklab& colour) const {
    const auto start = std::lower_bound(candidates_.begin(), candidates_.end(), colour.L,
                                        [](const Candidate& c, float L) { return c.colour.L < L; });
    float best = std::numeric_limits<float>::infinity();
    const Candidate* found = nullptr;
    // Ties go to the kind earlier in the table, as a plain search in table order would choose.
    const auto consider = [&](const Candidate& c) {
        const float d = SquaredDistance(colour, c.colour);
        if (d < best || (d == best && found && c.kind < found->kind)) {
            best = d;
            found = &c;
        }
    };
    auto up = start;
    auto down = start;
    // A kind whose lightness alone is further off than the best match cannot be nearer, nor can any
    // beyond it on that side.
    while (up != candidates_.end() || down != candidates_.begin()) {
        if (up != candidates_.end()) {
            const float dL = up->colour.L - colour.L;
            if (dL * dL <= best)
                consider(*up++);
            else
                up = candidates_.end();
        }
        if (down != candidates_.begin()) {
            const float dL = colour.L - std::prev(down)->colour.L;
            if (dL * dL <= best)
                consider(*--down);
            else
                down = candidates_.begin();
        }
    }
    return found ? found->kind : ColorCode::Stone;
}

}  // namespace importing

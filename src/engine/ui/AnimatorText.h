#pragma once
// A small text form of animator controllers, so that screens' slide and fade animations can be
// authored as packaged data. One statement per line; '#' starts a comment; a token with spaces is
// written in double quotes; numbers use '.' as the decimal separator
// ("inf" and "nan" are no numbers here).
//
//   parameter trigger ShowMenu          parameter bool|int|float NAME [DEFAULT]
//   clip Show [loop]                    the curves and keys below belong to it
//   curve ButtonContainer anchoredPosition.y
//                                       PATH of child names from the animator's object ("." for itself);
//                                       anchoredPosition.x|y, sizeDelta.x|y, scale.x|y|z, groupAlpha,
//                                       graphicAlpha, active
//   key 0 -600 smooth                   TIME VALUE [linear|smooth|constant], towards the next key
//   state Idle                          state NAME [clip=CLIP] [speed=S]; the first state starts
//   default Idle                        unless another is named
//   transition Idle -> Shown when ShowMenu [duration=S] [exit=F] [noself]
//                                       FROM may be "any"; conditions joined by "and": NAME (a trigger
//                                       set or a bool true), !NAME, or NAME ==|!=|>|< NUMBER
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/ui/AnimatorController.h"

namespace engine::ui {

// Names the source and line: "Menu.anim:12: unknown state \"Shwn\"".
class AnimatorFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws AnimatorFormatError for anything it does not understand; a controller is returned only
// whole.
std::shared_ptr<AnimatorController> ParseAnimatorController(std::string_view text,
                                                            std::string_view sourceName);

std::optional<AnimatedProperty> AnimatedPropertyFromName(std::string_view name);
std::string_view NameOf(AnimatedProperty property);

}  // namespace engine::ui

#pragma once
// A UI animation: curves of keyframes over time, each driving one property of the animated object or
// of a descendant named by a path of child names ("" is the object itself). A key says how the value
// goes on to the next key: in a straight line, smoothly (easing out of one key and into the next), or
// holding until the next key.
#include <string>
#include <vector>

namespace engine::ui {

enum class AnimatedProperty {
    AnchoredPositionX,
    AnchoredPositionY,
    SizeDeltaX,
    SizeDeltaY,
    ScaleX,
    ScaleY,
    ScaleZ,
    GroupAlpha,    // the CanvasGroup's alpha
    GraphicAlpha,  // the alpha of the object's graphic colour
    Active,        // the object is active while the value is at least 0.5
};

enum class Interpolation { Linear, Smooth, Constant };

struct Keyframe {
    float time = 0.0f;  // seconds
    float value = 0.0f;
    Interpolation interpolation = Interpolation::Smooth;  // toward the next key
};

struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::AnchoredPositionX;
    std::vector<Keyframe> keys;  // in time order

    // Before the first key its value, after the last key the last value.
    float Evaluate(float time) const;
};

struct AnimationClip {
    std::string name;
    bool loop = false;
    std::vector<AnimationCurve> curves;

    // Seconds to the last key of any curve.
    float length() const;
    AnimationClip& Add(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);
};

}  // namespace engine::ui

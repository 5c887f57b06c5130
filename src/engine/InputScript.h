#pragma once
// Scripted input: a text file of steps that drive the app as a user would, one step per line.
//
//   frames N                  run N frames (1/60 s each)
//   wait SECONDS              run frames until that much time has passed
//   down|move|up ID X Y       touch ID at pixel (X, Y), origin at the lower left
//   mouse down|move|up X Y    the primary mouse button
//   wheel DY                  the mouse wheel
//   key NAME                  press keys together and release them on the next frame: a, 5, escape,
//                             ctrl+z, shift+ctrl+d (ctrl, shift, alt and cmd mean their left keys)
//   text STRING               typed text: the rest of the line, as written
//   click NAME                tap the centre of the active UI control with that object name; the
//                             line fails when the tap would not reach it (off the screen, unusable,
//                             under another object)
//   screenshot PATH           write the current frame as PNG
//   texts PATH                write every text label a user can see now, one JSON object a line:
//                             {"object": NAME, "text": TEXT}
//
// A line whose first character other than blanks is '#' is a comment, and so is the rest of any other
// line from a '#' after a blank (except in `text`, which takes its line as written). Input steps queue
// events for the next frame; only `frames` and `wait` run frames. Any error names the line.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

class ScriptError : public std::runtime_error {
  public:
    ScriptError(const std::string& source, int line, const std::string& message)
        : std::runtime_error(source + ":" + std::to_string(line) + ": " + message), line_(line) {}
    int line() const { return line_; }

  private:
    int line_;
};

class InputScript {
  public:
    struct Step {
        enum class Kind { Frames, Touch, Mouse, Wheel, Key, Text, Click, Screenshot, Texts };
        Kind kind = Kind::Frames;
        int line = 0;
        int frames = 0;                        // Frames (a wait becomes its frame count)
        int finger = 0;                        // Touch
        TouchPhase phase = TouchPhase::Began;  // Touch and Mouse (Began: down, Moved: move, Ended: up)
        Vector2 position{0.0f};                // Touch and Mouse
        float wheel = 0.0f;                    // Wheel
        std::vector<std::string> keys;         // Key, in Input's names
        std::string text;  // Text, Click (the control's name), Screenshot and Texts (the path)
    };

    // What running a script needs from the app.
    struct Host {
        std::function<void()> runFrame;  // one frame of 1/60 s
        // The pixel centre of the active control of that name, or nothing; throws, which becomes an
        // error of the line, when there is such a control but a tap would not reach it.
        std::function<std::optional<Vector2>(const std::string& name)> findControl;
        // Writes the current frame; may throw, which becomes an error of the line.
        std::function<void(const std::string& path)> screenshot;
        // Writes the visible text labels; may throw, which becomes an error of the line.
        std::function<void(const std::string& path)> texts;
    };

    // Throws ScriptError for a line that is not a valid step.
    static InputScript Parse(std::string_view text, std::string sourceName = "script");
    // Throws ScriptError (line 0) when the file cannot be read.
    static InputScript Load(const std::string& path);

    const std::vector<Step>& steps() const { return steps_; }
    const std::string& sourceName() const { return source_; }

    // Runs every step in order; throws ScriptError for a step that fails (an unknown control, a picture
    // that cannot be written).
    void Run(const Host& host) const;

    // The same steps, one frame at a time, for a frame loop that the caller does not own (the page's
    // per-frame callback): Advance runs the steps up to the next frame the script asks for and returns
    // true, and the caller runs that frame before calling again; false once every step ran. Throws as Run
    // does. The script and the host must outlive the cursor.
    class Cursor {
      public:
        Cursor(const InputScript& script, const Host& host) : script_(script), host_(host) {}
        bool Advance();

      private:
        const InputScript& script_;
        const Host& host_;
        size_t next_ = 0;
        int framesLeft_ = 0;
    };

    // The frames a `wait` of that many seconds runs.
    static int FramesFor(double seconds);

  private:
    void RunStep(const Step& step, const Host& host) const;
    std::string source_;
    std::vector<Step> steps_;
};

}  // namespace engine

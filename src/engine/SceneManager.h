#pragma once
// Scene management: the scenes the app is built of, by name and build index, one active scene at a
// time, and the objects kept across scene changes.
//
// A scene change replaces the whole active scene (single mode). LoadSceneAsync only records the request;
// the load starts on the next frame and is spread over frames: on the first the new scene's objects are
// built (its components do not wake yet), on the second the old scene is destroyed, the new one becomes
// active, its components wake, the scene-loaded listeners run, and then (same frame) its components
// start. So a listener sees the new scene after Awake and before Start.
//
//   engine::SceneManager::SetBuildScenes({{"Menu", BuildMenu}, {"Editor", BuildEditor}});
//   engine::SceneManager::LoadScene(0);                       // the first scene, now
//   co_await engine::SceneManager::LoadSceneAsync("Editor");  // from a routine
//
// Frame runs one frame of everything: time, pending loads, the kept objects' scene, the active scene,
// then the routines. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

// The progress of one asynchronous load; co_await it in a routine to continue once the scene is active.
class AsyncOperation {
  public:
    struct State {
        bool done = false;
        float progress = 0.0f;
        std::string error;  // set when the scene could not be built (the old scene stays)
    };
    explicit AsyncOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool isDone() const { return state_->done; }
    float progress() const { return state_->progress; }
    const std::string& error() const { return state_->error; }

    bool await_ready() const { return isDone(); }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::Suspend(h, [state = state_] { return state->done; });
    }
    void await_resume() const noexcept {}

  private:
    std::shared_ptr<State> state_;
};

namespace SceneManager {

// Fills a new, empty scene with its objects. Throws to refuse (a broken scene file): the message is
// the reason.
using Builder = std::function<void(Scene&)>;
struct BuildScene {
    std::string name;
    Builder build;
};

// The scenes in build-index order (index 0 is the first scene).
void SetBuildScenes(std::vector<BuildScene> scenes);
int sceneCountInBuildSettings();
// The build index of a scene name, or -1.
int BuildIndexOf(std::string_view name);

// The active scene; nullptr before the first load.
Scene* GetActiveScene();
// Name and build index of the active scene ("" and -1 before the first load).
std::string activeSceneName();
int activeSceneBuildIndex();

// Replaces the active scene now (between frames), or at the end of the running frame when called during
// one. Throws std::runtime_error for an unknown scene, and the builder's error when it refuses (the old
// scene then stays).
void LoadScene(std::string_view name);
void LoadScene(int buildIndex);
// Records the request; see the header comment. An unknown scene fails the operation at once (logged).
AsyncOperation LoadSceneAsync(std::string_view name);
AsyncOperation LoadSceneAsync(int buildIndex);

// Called with every scene that became active; returns an id for RemoveSceneLoadedListener.
int AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener);
void RemoveSceneLoadedListener(int id);
bool HasSceneLoadedListener(int id);

// Keeps a root object (and all below it) alive across scene changes; it keeps running every frame.
void DontDestroyOnLoad(GameObject& object);
// The scene that holds the kept objects.
Scene& persistentScene();

// One frame of `deltaTime` seconds.
void Frame(float deltaTime);

// Destroys every scene and kept object, stops all routines and forgets the build list and the listeners
// (the end of the app, and between tests).
void Reset();

}  // namespace SceneManager
}  // namespace engine

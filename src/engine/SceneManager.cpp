/*
 * Holds the one active scene, the scene of kept objects and the queue of asynchronous loads, all
 * in a single Manager. Both ways of loading go through Build, which fills a scene with Awake held
 * back, and Activate, which swaps it in, wakes it and tells the listeners. Frame sets the order:
 * time, one load step, both scenes, routines, and last a LoadScene requested meanwhile.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine::SceneManager {
namespace {

// The state is shared with the AsyncOperation given to the caller, which may outlive this entry.
struct PendingLoad {
    int index;
    std::shared_ptr<AsyncOperation::State> state;
    uint64_t requestedAtFrame;
    std::unique_ptr<Scene> built;  // after the first step
};

struct Manager {
    std::vector<BuildScene> buildScenes;
    std::unique_ptr<Scene> active;
    int activeIndex = -1;
    std::unique_ptr<Scene> persistent;
    std::deque<PendingLoad> loads;
    std::optional<int> synchronous;  // requested during a frame
    std::vector<std::pair<int, std::function<void(Scene&, LoadSceneMode)>>> listeners;
    int lastListener = 0;
    uint64_t frame = 0;
    bool inFrame = false;
};

Manager& M() {
    static Manager manager;
    return manager;
}

// The first match wins when two scenes share a name.
int IndexOf(std::string_view name) {
    const auto& scenes = M().buildScenes;
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == name) return static_cast<int>(i);
    return -1;
}

// Also catches the -1 that IndexOf gives for an unknown name. `what` is the text for the message,
// with names already quoted.
void CheckIndex(int index, std::string_view what) {
    if (index < 0 || index >= sceneCountInBuildSettings())
        throw std::runtime_error("No scene " + std::string(what) + " in the build");
}

// Builds the scene's objects; their components wake at Activate.
std::unique_ptr<Scene> Build(int index) {
    const BuildScene& entry = M().buildScenes[index];
    auto scene = std::make_unique<Scene>(entry.name);
    scene->HoldAwake();
    try {
        entry.build(*scene);
    } catch (...) {
        // Components added before the failure wake here, so each has had Awake when the unwinding
        // destroys the scene and calls OnDestroy.
        scene->ReleaseAwake();
        throw;
    }
    return scene;
}

void Activate(std::unique_ptr<Scene> scene, int index) {
    Manager& m = M();
    // The old scene ends first, so whatever the new one publishes on waking replaces it.
    m.active.reset();
    // Set before the release below, so code in Awake already gets this scene from GetActiveScene.
    // That release matches the HoldAwake in Build.
    m.active = std::move(scene);
    m.activeIndex = index;
    m.active->ReleaseAwake();
    // A copy, so a listener may add or remove listeners. One removed during the loop is still
    // called this time.
    const auto listeners = m.listeners;
    for (const auto& [id, listener] : listeners) listener(*m.active, LoadSceneMode::Single);
}

// Build comes first, so if it throws the old scene has not been touched.
void LoadNow(int index) {
    CheckIndex(index, std::to_string(index));
    Activate(Build(index), index);
}

// One step of the oldest pending load per frame: build, then activate on the next frame.
void StepLoads() {
    // A load requested in frame 5 with an empty queue is built in frame 6, with progress 0.9, and
    // activated in frame 7. Later requests wait until it has left the queue.
    Manager& m = M();
    if (m.loads.empty()) return;
    PendingLoad& load = m.loads.front();
    if (load.requestedAtFrame >= m.frame) return;  // starts on the frame after the request
    if (!load.built) {
        try {
            load.built = Build(load.index);
            load.state->progress = 0.9f;
        } catch (const std::exception& e) {
            load.state->error = e.what();
            load.state->done = true;
            Log::Error("Cannot load scene \"" + m.buildScenes[load.index].name + "\": " + e.what());
            m.loads.pop_front();
        }
        return;
    }
    // The entry leaves the queue before Activate runs components and listeners, which may request
    // loads themselves.
    PendingLoad finished = std::move(load);
    m.loads.pop_front();
    Activate(std::move(finished.built), finished.index);
    finished.state->progress = 1.0f;
    finished.state->done = true;
}

// An unknown scene returns an operation that is already done, so a routine awaiting it goes on
// without suspending.
AsyncOperation Request(int index, std::string_view what) {
    auto state = std::make_shared<AsyncOperation::State>();
    if (index < 0 || index >= sceneCountInBuildSettings()) {
        state->error = "No scene " + std::string(what) + " in the build";
        state->done = true;
        Log::Error(state->error);
        return AsyncOperation(state);
    }
    M().loads.push_back({index, state, M().frame, nullptr});
    return AsyncOperation(state);
}

}  // namespace

void SetBuildScenes(std::vector<BuildScene> scenes) {
    M().buildScenes = std::move(scenes);
}
int sceneCountInBuildSettings() {
    return static_cast<int>(M().buildScenes.size());
}
int BuildIndexOf(std::string_view name) {
    return IndexOf(name);
}

Scene* GetActiveScene() {
    return M().active.get();
}
std::string activeSceneName() {
    return M().active ? M().active->name() : std::string();
}
// The check on `active` matters while the old scene is being destroyed: activeIndex still holds
// its number then.
int activeSceneBuildIndex() {
    return M().active ? M().activeIndex : -1;
}

void LoadScene(std::string_view name) {
    const int index = IndexOf(name);
    CheckIndex(index, "\"" + std::string(name) + "\"");
    LoadScene(index);
}

void LoadScene(int buildIndex) {
    CheckIndex(buildIndex, std::to_string(buildIndex));
    // While components and routines run, replacing the scene would delete objects whose code is
    // still on the stack, so only the index is noted. The last request of a frame wins.
    if (M().inFrame)
        M().synchronous = buildIndex;
    else
        LoadNow(buildIndex);
}

AsyncOperation LoadSceneAsync(std::string_view name) {
    return Request(IndexOf(name), "\"" + std::string(name) + "\"");
}

AsyncOperation LoadSceneAsync(int buildIndex) {
    return Request(buildIndex, std::to_string(buildIndex));
}

// Ids start at 1 and go on counting after Reset, so an old id cannot remove a newer listener.
int AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener) {
    M().listeners.emplace_back(++M().lastListener, std::move(listener));
    return M().lastListener;
}

void RemoveSceneLoadedListener(int id) {
    std::erase_if(M().listeners, [id](const auto& entry) { return entry.first == id; });
}

bool HasSceneLoadedListener(int id) {
    return std::any_of(M().listeners.begin(), M().listeners.end(),
                       [id](const auto& entry) { return entry.first == id; });
}

Scene& persistentScene() {
    if (!M().persistent) M().persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    return *M().persistent;
}

void DontDestroyOnLoad(GameObject& object) {
    // MoveRootTo ignores objects with a parent, so the topmost ancestor is moved and the whole
    // tree is kept with it.
    Transform* root = &object.transform();
    while (root->parent()) root = root->parent();
    root->gameObject().scene().MoveRootTo(root->gameObject(), persistentScene());
}

void Frame(float deltaTime) {
    Manager& m = M();
    ++m.frame;
    // Time advances once here and the scenes get RunComponents; calling RunFrame on both would
    // count the same delta twice.
    Time::Advance(deltaTime);
    StepLoads();
    m.inFrame = true;
    try {
        if (m.persistent) m.persistent->RunComponents();
        if (m.active) m.active->RunComponents();
        Routines::Tick();
    } catch (...) {
        // Without this an exception would leave the flag set, and LoadScene calls made between
        // frames would be put off.
        m.inFrame = false;
        throw;
    }
    m.inFrame = false;
    // The request is cleared before loading, so a scene that fails to build is logged once and not
    // tried again next frame.
    if (const std::optional<int> index = std::exchange(m.synchronous, std::nullopt)) {
        try {
            LoadNow(*index);
        } catch (const std::exception& e) {
            Log::Error(std::string("Cannot load scene: ") + e.what());
        }
    }
}

// Destroying the scenes already ends the routines owned by their components; StopAll ends the
// rest.
void Reset() {
    Manager& m = M();
    m.loads.clear();
    m.active.reset();
    m.persistent.reset();
    Routines::StopAll();
    m.activeIndex = -1;
    m.synchronous.reset();
    m.listeners.clear();
    m.buildScenes.clear();
}

}  // namespace engine::SceneManager

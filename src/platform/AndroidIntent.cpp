// Compiled for Android only; other platforms never reach these requests. No build of this repository defines
// the Android platform (there is no Android toolchain here), so this is written against the JNI and untested.
#include "platform/PlatformKind.h"

#if CUBEHARBOR_PLATFORM_ANDROID

#include "platform/AndroidIntent.h"

#include <SDL_system.h>
#include <jni.h>

#include "formats/Errors.h"

namespace AndroidIntent {

namespace {

// The install check and the explicit component both use this name, and the activity below has to
// belong to this package, so change the two together.
constexpr const char* kMinecraftPackage = "com.mojang.minecraftpe";
constexpr const char* kMinecraftActivity = "com.mojang.minecraftpe.MainActivity";
constexpr const char* kShareText = "Created with Cubeharbor for Minecraft. <3";

// Global references, made once by Initialize.
struct Classes {
    // Initialize tests this member alone to decide whether the whole set is loaded, so nothing
    // else may set it earlier.
    jclass intent = nullptr;
    jclass uri = nullptr;
    jclass fileProvider = nullptr;
    jclass deviceInfo = nullptr;
    jclass file = nullptr;
};
// The helpers below read these without a null check, so a request calls Initialize, directly or
// through MinecraftIsInstalled, before it builds a File, Uri or Intent.
Classes classes;

// The engine's main thread never returns to Java, so local references would pile up: each request
// runs in a local frame that frees them all, also when it throws.
class LocalFrame {
  public:
    // The frame reserves room for at least 64 local references. When the constructor throws, the
    // destructor does not run, so no frame is popped that was never pushed.
    LocalFrame() : env_(static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv())) {
        if (!env_ || env_->PushLocalFrame(64) != 0) throw formats::IOError("Android: no Java environment");
    }
    // Popping with nullptr carries no reference out of the frame. An object needed after the
    // request must be made a global reference first, as LoadClass does.
    ~LocalFrame() { env_->PopLocalFrame(nullptr); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    JNIEnv* operator->() const { return env_; }
    JNIEnv* env() const { return env_; }

  private:
    JNIEnv* env_;
};

// A pending Java exception becomes ours, so the export routine that asked ends without sharing.
void Check(JNIEnv* env, const char* what) {
    // Call this straight after a JNI call that may throw: while an exception is pending, most
    // other JNI calls are not allowed. The exception is cleared before the C++ throw, so the frame
    // can unwind and later requests start with a clean environment.
    if (!env->ExceptionCheck()) return;
    env->ExceptionDescribe();
    env->ExceptionClear();
    throw formats::IOError(std::string("Android: ") + what + " failed");
}

// SDL hands back a new local reference, so call this inside a LocalFrame, which releases it.
jobject Activity() {
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!activity) throw formats::IOError("Android: no current activity");
    return activity;
}

// Finds the method on the target's runtime class, so inherited methods work too. The signature
// must match the Java declaration exactly, and the arguments pass through C varargs unchecked, so
// their JNI types must fit it.
jobject CallObject(JNIEnv* env, jobject target, const char* method, const char* signature,
                   auto... arguments) {
    jclass type = env->GetObjectClass(target);
    jobject result = env->CallObjectMethod(target, env->GetMethodID(type, method, signature), arguments...);
    Check(env, method);
    return result;
}

// Takes the name with dots, as ClassLoader.loadClass expects ("java.io.File", not "java/io/File").
// The global reference keeps the class usable after the caller's frame has dropped its local ones.
jclass LoadClass(JNIEnv* env, jobject activity, const char* dottedName) {
    jobject loader = CallObject(env, activity, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject found = CallObject(env, loader, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;",
                               env->NewStringUTF(dottedName));
    return static_cast<jclass>(env->NewGlobalRef(found));
}

// Reads an Intent constant by its field name: "ACTION_SEND" yields the Java string
// "android.intent.action.SEND". It needs classes.intent to be loaded.
jobject StaticString(JNIEnv* env, const char* field) {
    return env->GetStaticObjectField(classes.intent,
                                     env->GetStaticFieldID(classes.intent, field, "Ljava/lang/String;"));
}

// content:// address of the file through the app's provider (authority: package name + ".fileprovider").
jobject ContentUri(JNIEnv* env, jobject context, const std::string& path) {
    auto package = static_cast<jstring>(CallObject(env, context, "getPackageName", "()Ljava/lang/String;"));
    const char* chars = env->GetStringUTFChars(package, nullptr);
    // For a package named com.example.app the authority is com.example.app.fileprovider. The
    // characters are copied into a std::string here, before they are released on the next line.
    jstring authority = env->NewStringUTF((std::string(chars) + ".fileprovider").c_str());
    env->ReleaseStringUTFChars(package, chars);
    jobject file =
        env->NewObject(classes.file, env->GetMethodID(classes.file, "<init>", "(Ljava/lang/String;)V"),
                       env->NewStringUTF(path.c_str()));
    Check(env, "new File");
    jmethodID getUri = env->GetStaticMethodID(
        classes.fileProvider, "getUriForFile",
        "(Landroid/content/Context;Ljava/lang/String;Ljava/io/File;)Landroid/net/Uri;");
    // The provider throws for a file outside its configured paths; Check turns that into an
    // IOError, so no intent is built with a missing address.
    jobject uri = env->CallStaticObjectMethod(classes.fileProvider, getUri, context, authority, file);
    Check(env, "FileProvider.getUriForFile");
    return uri;
}

// An intent with the action and read permission on the content address it will carry.
jobject NewIntent(JNIEnv* env, const char* actionField) {
    jobject intent =
        env->NewObject(classes.intent, env->GetMethodID(classes.intent, "<init>", "(Ljava/lang/String;)V"),
                       StaticString(env, actionField));
    Check(env, "new Intent");
    // Without this flag the receiving app could not open the content address, because the
    // provider's files are otherwise private to this app.
    const jint grantRead = env->GetStaticIntField(
        classes.intent, env->GetStaticFieldID(classes.intent, "FLAG_GRANT_READ_URI_PERMISSION", "I"));
    // addFlags returns the same intent, so its result can be dropped.
    CallObject(env, intent, "addFlags", "(I)Landroid/content/Intent;", grantRead);
    return intent;
}

// Kept apart from CallObject because startActivity returns void and needs CallVoidMethod. When no
// activity can take the intent, Java throws and the caller gets an IOError.
void StartActivity(JNIEnv* env, jobject activity, jobject intent) {
    jclass type = env->GetObjectClass(activity);
    env->CallVoidMethod(activity, env->GetMethodID(type, "startActivity", "(Landroid/content/Intent;)V"),
                        intent);
    Check(env, "startActivity");
}

jobject ApplicationContext(JNIEnv* env, jobject activity) {
    return CallObject(env, activity, "getApplicationContext", "()Landroid/content/Context;");
}

// Only an empty path is refused here; whether the file exists is not checked.
void RequireFile(const std::string& path) {
    if (path.empty()) throw formats::IOError("Android: there is no file to share");
}

}  // namespace

void Initialize() {
    // The test comes before the frame, so repeated calls cost no JNI work. If a load throws
    // halfway, intent is still null and the next request tries again.
    if (classes.intent) return;
    LocalFrame env;
    jobject activity = Activity();
    classes.uri = LoadClass(env.env(), activity, "android.net.Uri");
    classes.fileProvider = LoadClass(env.env(), activity, "android.support.v4.content.FileProvider");
    classes.deviceInfo = LoadClass(env.env(), activity, "io.brixmold.plugins.DeviceInfo");
    classes.file = LoadClass(env.env(), activity, "java.io.File");
    classes.intent = LoadClass(env.env(), activity, "android.content.Intent");  // last: it marks success
}

bool MinecraftIsInstalled() {
    Initialize();
    LocalFrame env;
    jobject context = ApplicationContext(env.env(), Activity());
    jmethodID isInstalled = env->GetStaticMethodID(classes.deviceInfo, "PackageIsInstalled",
                                                   "(Landroid/content/Context;Ljava/lang/String;)Z");
    // The value counts only once Check has passed; after a Java exception the function throws
    // instead of returning it.
    const bool installed = env->CallStaticBooleanMethod(classes.deviceInfo, isInstalled, context,
                                                        env->NewStringUTF(kMinecraftPackage));
    Check(env.env(), "DeviceInfo.PackageIsInstalled");
    return installed;
}

// Wraps a send intent, carrying the text and the file's content address, in a chooser and starts
// that. An empty path fails before any JNI work.
void IntentShareFile(const std::string& path) {
    RequireFile(path);
    Initialize();
    LocalFrame frame;
    JNIEnv* env = frame.env();
    jobject activity = Activity();
    jobject uri = ContentUri(env, ApplicationContext(env, activity), path);

    jobject intent = NewIntent(env, "ACTION_SEND");
    CallObject(env, intent, "setType", "(Ljava/lang/String;)Landroid/content/Intent;",
               env->NewStringUTF("*/*"));
    // JNI selects the putExtra overload by signature: this one takes a String value, the next a
    // Parcelable, which Uri implements.
    CallObject(env, intent, "putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;",
               StaticString(env, "EXTRA_TEXT"), env->NewStringUTF(kShareText));
    CallObject(env, intent, "putExtra", "(Ljava/lang/String;Landroid/os/Parcelable;)Landroid/content/Intent;",
               StaticString(env, "EXTRA_STREAM"), uri);
    jobject chooser = env->CallStaticObjectMethod(
        classes.intent,
        env->GetStaticMethodID(classes.intent, "createChooser",
                               "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;"),
        intent, env->NewStringUTF("Share"));
    Check(env, "Intent.createChooser");
    // The chooser is started, not the send intent, which travels inside it.
    StartActivity(env, activity, chooser);
}

void IntentOpenMCWorld(const std::string& path) {
    RequireFile(path);
    // This call also runs Initialize, so the code below can use the classes. Its own frame is
    // closed again before the one below opens.
    if (!MinecraftIsInstalled()) {
        IntentShareFile(path);
        return;
    }
    LocalFrame frame;
    JNIEnv* env = frame.env();
    jobject activity = Activity();
    jobject uri = ContentUri(env, ApplicationContext(env, activity), path);

    jobject intent = NewIntent(env, "ACTION_VIEW");
    // Address and type are set in one call because Intent's setData and setType each clear what
    // the other has set.
    CallObject(env, intent, "setDataAndType", "(Landroid/net/Uri;Ljava/lang/String;)Landroid/content/Intent;",
               uri, env->NewStringUTF("*/*"));
    // The explicit component: Minecraft's own activity imports the archive it is given.
    CallObject(env, intent, "setClassName", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;",
               env->NewStringUTF(kMinecraftPackage), env->NewStringUTF(kMinecraftActivity));
    StartActivity(env, activity, intent);
}

}  // namespace AndroidIntent

#endif  // CUBEHARBOR_PLATFORM_ANDROID

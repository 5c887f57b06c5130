// Called from native code (AndroidIntent.cpp) to decide whether a world can go straight to Minecraft.
// No build of this repository compiles it (there is no Android toolchain here); the Android app build would.
package io.brixmold.plugins;

import android.content.Context;
import android.content.pm.PackageManager;

public final class DeviceInfo {
    private DeviceInfo() {}

    // True when a package of that name is installed. On Android 11 and later the manifest must list the
    // package under <queries> for it to be visible (see AndroidManifest-share.xml).
    public static boolean PackageIsInstalled(Context context, String packageName) {
        try {
            context.getPackageManager().getPackageInfo(packageName, 0);
            return true;
        } catch (PackageManager.NameNotFoundException e) {
            return false;
        }
    }
}

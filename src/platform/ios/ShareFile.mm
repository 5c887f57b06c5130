// The iOS share sheet for one exported file. Objective-C++, so the library's globbing (.cpp, .c) leaves it
// to the iOS app build, the only one that has UIKit. No build of this repository compiles it: there is no iOS
// toolchain here, so it is written against UIKit and untested.
#import <UIKit/UIKit.h>

#include "platform/ShareFile.h"

namespace ShareFile {

void CallNativeShare(const std::string& message) {
    NSURL* file = [NSURL fileURLWithPath:[NSString stringWithUTF8String:message.c_str()]];
    UIActivityViewController* sheet = [[UIActivityViewController alloc] initWithActivityItems:@[ file ]
                                                                        applicationActivities:nil];
    UIViewController* root = UIApplication.sharedApplication.keyWindow.rootViewController;
    while (root.presentedViewController) root = root.presentedViewController;
    // On iPad the sheet is a popover and needs an anchor: the middle of the screen.
    sheet.popoverPresentationController.sourceView = root.view;
    sheet.popoverPresentationController.sourceRect =
        CGRectMake(CGRectGetMidX(root.view.bounds), CGRectGetMidY(root.view.bounds), 0, 0);
    sheet.popoverPresentationController.permittedArrowDirections = 0;
    [root presentViewController:sheet animated:YES completion:nil];
}

}  // namespace ShareFile

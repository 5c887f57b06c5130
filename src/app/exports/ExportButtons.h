#pragma once
// The export buttons of one panel (the 3D files, or Minecraft), made from the table of formats when the
// scene wakes: one button per format of that panel, as children of this object, whose grid layout places
// them. Each is named as its row names it, labelled with the row's text key and bound to the screen's
// request operation ("Menu.shouldExportSTL()"), or to an operation of the screen's own where one is given
// ("MCBXM=ShareCreationClicked": the editor asks to save an unsaved creation before packing it).
#include <string>

#include "engine/Component.h"

class ExportButtons : public engine::Component {
  public:
    std::string panel = "ThreeDFiles";  // or "Minecraft"
    std::string controller = "Menu";    // the screen whose operations the buttons call
    int fontSize = 26;                  // the largest label size; long labels shrink to fit
    std::string ownOperations;          // "<request name>=<operation>", separated by commas

    void Awake() override;
};

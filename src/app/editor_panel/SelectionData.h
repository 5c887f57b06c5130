#pragma once
// Tags on the picker buttons: which block kind a block button selects, and which object (group and ID,
// whose concatenation names a ChestObject) an object button selects.
#include <string>

#include "engine/Component.h"
#include "model/ColorCode.h"

class BlockSelectionData : public engine::Component {
  public:
    ::ColorCode ColorCode = ::ColorCode::Clear;
};

class ObjectSelectionData : public engine::Component {
  public:
    std::string ObjectGroup;  // "TreePack"
    std::string ObjectID;     // "Oak"
};

#pragma once
#include "game/ui/ZevOnValidate.h"

/// Marks an object that rides on a bone of a skeletal model.
class ZevSkelBoneFollower : public ZevOnValidate {
    DW_COMPONENT(ZevSkelBoneFollower, ZevOnValidate)
};

#include "NumberText.h"

#include <gtest/gtest.h>

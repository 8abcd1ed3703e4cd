// Names the instances of a parameterized test after the case struct's `name` field.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace links::testing {

struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& param) const {
    return param.param.name;
  }
};

}  // namespace links::testing

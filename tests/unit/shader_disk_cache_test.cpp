// The GL library's shader disk cache is turned off unless the environment already chose.

#include "app/shader_disk_cache.h"

#include <gtest/gtest.h>

#include <stdlib.h> // setenv and unsetenv, which are POSIX

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Checks that app::turn_off_shader_disk_cache sets the current variable to "true" only when
// neither it nor the older name is set, and otherwise leaves both variables as it found them. Each
// case writes both variables, calls the function, then reads them back. The fixture saves the
// process's own values in SetUp and writes them back in TearDown, so one case's settings never
// reach the next case or a later test.
constexpr const char* current_name = "MESA_SHADER_CACHE_DISABLE";
constexpr const char* older_name = "MESA_GLSL_CACHE_DISABLE";

// Returns nullopt for an unset variable, so an unset variable and one set to any text compare
// differently.
std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// A nullopt value unsets the variable; the 1 given to setenv overwrites any value already there,
// so a case's starting state always replaces whatever was present.
void put(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

struct CacheCase {
    const char* label;
    std::optional<std::string> current_before, older_before;
    // There is no expected value for the older name: the test requires it to be unchanged in every
    // case.
    std::optional<std::string> current_after;
};

class ShaderDiskCacheTest : public testing::TestWithParam<CacheCase> {
  protected:
    // The test program's own environment is put back after each case.
    void SetUp() override {
        saved_current_ = variable(current_name);
        saved_older_ = variable(older_name);
    }
    void TearDown() override {
        put(current_name, saved_current_);
        put(older_name, saved_older_);
    }

  private:
    std::optional<std::string> saved_current_, saved_older_;
};

TEST_P(ShaderDiskCacheTest, IsOffUnlessTheEnvironmentChose) {
    const CacheCase& c = GetParam();
    put(current_name, c.current_before);
    put(older_name, c.older_before);

    app::turn_off_shader_disk_cache();

    EXPECT_EQ(variable(current_name), c.current_after);
    EXPECT_EQ(variable(older_name), c.older_before) << "the older name is left as it was";
}

// The last argument names each instance by its label, so the labels use underscores to stay valid
// test names.
INSTANTIATE_TEST_SUITE_P(
    Environments, ShaderDiskCacheTest,
    testing::Values(CacheCase{"unset", std::nullopt, std::nullopt, "true"},
                    CacheCase{"user_wants_cache", "false", std::nullopt, "false"},
                    CacheCase{"user_turned_it_off", "1", std::nullopt, "1"},
                    CacheCase{"older_name_wants_cache", std::nullopt, "false", std::nullopt},
                    CacheCase{"older_name_turned_it_off", std::nullopt, "true", std::nullopt}),
    [](const testing::TestParamInfo<CacheCase>& info) { return std::string(info.param.label); });

} // namespace

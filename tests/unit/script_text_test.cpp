// The key words that the random-game driver and the key-stream fuzzer write into the
// scenarios they print, read back by the scenario runner: a key written one way and read
// another would replay a different game.

#include <gtest/gtest.h>

#include <string>

#include "script_text.h"

namespace {

using screen::Key;
using scripted::key_word;
using scripted::parse_key;

TEST(KeyWords, EveryKeyWrittenReadsBackAsTheSameKey) {
    for (int n = 0; n < 256; ++n) {
        for (const Key key :
             {Key::ordinary(static_cast<char>(n)), Key::extended(static_cast<std::uint8_t>(n))}) {
            const std::string word = key_word(key);
            if (word.empty()) continue;
            const auto read = parse_key(word);
            ASSERT_TRUE(read.has_value()) << word;
            EXPECT_EQ(*read, key) << word;
        }
    }
}

TEST(KeyWords, OnlyKeysAPressLineCannotHoldHaveNoWord) {
    for (int n = 1; n < 256; ++n) {
        const bool writable = n >= 32 && n <= 126 && n != '"';
        EXPECT_EQ(key_word(Key::ordinary(static_cast<char>(n))).empty(), !writable) << n;
    }
    EXPECT_EQ(key_word(Key::ordinary(' ')), "space");
    EXPECT_EQ(key_word(Key::extended(0)), "ext:0");
    EXPECT_EQ(key_word(Key::extended(255)), "ext:255");
}

TEST(KeyWords, WordsThatNameNoKeyAreRefused) {
    for (const char* word : {"", "ab", "ext:", "ext:256", "ext:-1", "ext:5x", "Space", "\x1B"})
        EXPECT_FALSE(parse_key(word).has_value()) << word;
}

} // namespace

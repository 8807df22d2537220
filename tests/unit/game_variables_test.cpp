// The table of game-wide variables and the new-game reset. The scenario runner's set, expect
// and dump reach the state only through the table, so a name missing from it, or a name that
// leads to the wrong field, breaks every scenario that uses it; and a field the table misses
// is a field the new-game reset never clears.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>

#include "card_words_printing.h"
#include "game/game_variables.h"

namespace {

using game::BattleLine;
using game::Card;
using game::CardKind;
using game::CardType;
using game::GameNumber;
using game::GameState;
using game::GameVariable;

// Only two kinds matter here. Text covers names, the key, card types and card kinds, since the
// table sets all of them from words.
enum class Kind { number, text };

// Every game-wide name and whether it is a number or a text, spelled out from the game's list
// of variables (not from the table under test).
std::map<std::string, Kind> game_wide_names() {
    std::map<std::string, Kind> names;
    // Adds the six per-card names under one prefix: name, type and kind as text, and ap, hp and
    // sp_ap as numbers.
    const auto card = [&](const std::string& prefix) {
        for (const char* f : {"name", "type", "kind"}) names[prefix + f] = Kind::text;
        for (const char* f : {"ap", "hp", "sp_ap"}) names[prefix + f] = Kind::number;
    };
    for (const char* prefix : {"draw_", "face_", "play_", "cpu_play_", "cpu_place_"}) card(prefix);
    // Names count slots from 1 to 9, while the state's arrays are indexed from 0; the cases below
    // map hand9 to hand[8].
    for (int s = 1; s <= 9; ++s) {
        const std::string n = std::to_string(s);
        card("hand" + n + "_");
        card("cpu_hand" + n + "_");
        names["hand" + n + "_is_mana"] = Kind::number;
        names["cpu_hand" + n + "_is_mana"] = Kind::number;
    }
    // Both sides have four lines with eight fields each, but a mana need per line exists only on
    // the computer's side.
    for (int k = 1; k <= 4; ++k) {
        for (const std::string prefix : {"line", "cpu_line"}) {
            const std::string p = prefix + std::to_string(k) + "_";
            names[p + "name"] = Kind::text;
            names[p + "kind"] = Kind::text;
            for (const char* f : {"ap", "hp", "sp_ap", "magic", "defended", "shield"})
                names[p + f] = Kind::number;
        }
        names["cpu_line" + std::to_string(k) + "_mana_need"] = Kind::number;
    }
    for (const char* n :
         {"roll_units",      "roll_tens",        "roll_tens_x10",  "card_number",
          "deal_count",      "empty_lines",      "face_mana_need", "swap_hp",
          "swap_ap",         "multi_kill_armed", "cpu_out_count",  "player_out_count",
          "cpu_empty_lines", "cpu_type_roll",    "cpu_slot_roll",  "cpu_target",
          "cpu_place_slot",  "cpu_place_line",   "battle_line",    "player_damage",
          "cpu_attack_roll", "cpu_damage",       "mana_have",      "mana_need",
          "cpu_mana_have",   "cpu_mana_need"})
        names[n] = Kind::number;
    // These are the only text fields outside cards. cpu_want_type is written with a card type
    // word, as the word cases below show.
    names["key"] = Kind::text;
    names["cpu_want_type"] = Kind::text;
    return names;
}

// Any alternative other than a number pointer counts as text, so string, card type and card kind
// fields all report Kind::text.
Kind kind_of(const GameVariable& v) {
    return std::holds_alternative<GameNumber*>(v.field) ? Kind::number : Kind::text;
}

const void* address_of(const GameVariable& v) {
    // Erases whichever pointer the variant holds to const void*, so fields of different types can
    // be compared by address.
    return std::visit([](auto* field) -> const void* { return field; }, v.field);
}

TEST(GameVariables, EveryNameIsUnique) {
    GameState g;
    std::set<std::string> seen;
    // insert's second member is false on a repeat, which flags the second occurrence of a name.
    for (const GameVariable& v : game::game_variables(g))
        EXPECT_TRUE(seen.insert(v.name).second) << v.name << " is listed twice";
}

TEST(GameVariables, NoTwoNamesShareAField) {
    GameState g;
    std::map<const void*, std::string> owner;
    for (const GameVariable& v : game::game_variables(g)) {
        // emplace leaves an existing entry alone, so on a clash the iterator points to the name
        // that claimed the address first.
        const auto [it, fresh] = owner.emplace(address_of(v), v.name);
        EXPECT_TRUE(fresh) << v.name << " and " << it->second << " are one field";
    }
}

TEST(GameVariables, TheTableHoldsExactlyTheGameWideNames) {
    GameState g;
    // Each table name that is found is erased from this copy, and a name that is not found fails
    // at once. Whatever is left after the loop is a name the table lacks.
    std::map<std::string, Kind> expected = game_wide_names();
    for (const GameVariable& v : game::game_variables(g)) {
        const auto it = expected.find(v.name);
        if (it == expected.end()) {
            ADD_FAILURE() << v.name << " is no game-wide variable";
            continue;
        }
        EXPECT_EQ(kind_of(v), it->second) << v.name << " has the wrong kind";
        expected.erase(it);
    }
    for (const auto& [name, kind] : expected) ADD_FAILURE() << name << " is missing from the table";
}

// A name paired with an accessor that returns the address the name must lead to in a given state.
struct NamedField {
    const char* name;
    std::function<const void*(GameState&)> field;
};

std::ostream& operator<<(std::ostream& out, const NamedField& c) {
    return out << c.name;
}

class VariableByName : public testing::TestWithParam<NamedField> {};

TEST_P(VariableByName, LeadsToItsField) {
    GameState g;
    const auto table = game::game_variables(g);
    // The table and the accessor both work on g, so the two addresses are comparable. ASSERT_NE
    // ends the test before a null result is dereferenced.
    const GameVariable* v = game::find_variable(table, GetParam().name);
    ASSERT_NE(v, nullptr) << GetParam().name;
    EXPECT_EQ(address_of(*v), GetParam().field(g));
}

// The names the scenario files use most, and the first and last of each group, where an
// off-by-one in a slot or line number shows.
INSTANTIATE_TEST_SUITE_P(
    Names, VariableByName,
    testing::Values(
        NamedField{"hand1_name", [](GameState& g) { return &g.player().hand[0].name; }},
        NamedField{"hand1_type", [](GameState& g) { return &g.player().hand[0].type; }},
        NamedField{"hand9_kind", [](GameState& g) { return &g.player().hand[8].kind; }},
        NamedField{"hand5_sp_ap", [](GameState& g) { return &g.player().hand[4].sp_ap; }},
        NamedField{"cpu_hand1_name", [](GameState& g) { return &g.cpu().hand[0].name; }},
        NamedField{"cpu_hand9_hp", [](GameState& g) { return &g.cpu().hand[8].hp; }},
        NamedField{"line1_hp", [](GameState& g) { return &g.player().lines[0].hp; }},
        NamedField{"line4_shield", [](GameState& g) { return &g.player().lines[3].shield; }},
        NamedField{"line2_defended", [](GameState& g) { return &g.player().lines[1].defended; }},
        NamedField{"cpu_line1_magic", [](GameState& g) { return &g.cpu().lines[0].magic; }},
        NamedField{"cpu_line3_shield", [](GameState& g) { return &g.cpu().lines[2].shield; }},
        NamedField{"cpu_line4_name", [](GameState& g) { return &g.cpu().lines[3].name; }},
        NamedField{"hand1_is_mana", [](GameState& g) { return &g.player().hand_is_mana[0]; }},
        NamedField{"hand9_is_mana", [](GameState& g) { return &g.player().hand_is_mana[8]; }},
        NamedField{"cpu_hand1_is_mana", [](GameState& g) { return &g.cpu().hand_is_mana[0]; }},
        NamedField{"cpu_line1_mana_need", [](GameState& g) { return &g.cpu_line_mana_need[0]; }},
        NamedField{"cpu_line4_mana_need", [](GameState& g) { return &g.cpu_line_mana_need[3]; }},
        NamedField{"key", [](GameState& g) { return &g.key; }},
        NamedField{"deal_count", [](GameState& g) { return &g.deal_count; }},
        NamedField{"cpu_target", [](GameState& g) { return &g.cpu_target; }},
        NamedField{"battle_line", [](GameState& g) { return &g.battle_line; }},
        NamedField{"mana_need", [](GameState& g) { return &g.player().mana_need; }},
        NamedField{"cpu_mana_need", [](GameState& g) { return &g.cpu().mana_need; }},
        NamedField{"draw_name", [](GameState& g) { return &g.drawn_card.name; }},
        NamedField{"face_mana_need", [](GameState& g) { return &g.face_mana_need; }},
        NamedField{"play_kind", [](GameState& g) { return &g.played_card.kind; }},
        NamedField{"cpu_play_ap", [](GameState& g) { return &g.cpu_played_card.ap; }},
        NamedField{"cpu_place_name", [](GameState& g) { return &g.cpu_placed_card.name; }},
        NamedField{"cpu_place_slot", [](GameState& g) { return &g.cpu_place_slot; }},
        NamedField{"multi_kill_armed", [](GameState& g) { return &g.multi_kill_armed; }}));

// find_variable matches whole names exactly. Slot and line numbers just outside their ranges, a
// capital letter, a trailing space and the empty name all give null.
TEST(GameVariables, UnknownNamesFindNothing) {
    GameState g;
    const auto table = game::game_variables(g);
    for (const char* name : {"hand0_name", "hand10_name", "line5_hp", "cpu_line0_magic",
                             "Hand1_name", "hand1_name ", ""})
        EXPECT_EQ(game::find_variable(table, name), nullptr) << "'" << name << "'";
}

// Every field of the state, listed from the record itself, so that a field the table
// misses is still looked at.
template <typename Visit> void visit_card(const std::string& label, Card& c, Visit&& visit) {
    visit(label + ".name", c.name);
    visit(label + ".type", c.type);
    visit(label + ".ap", c.ap);
    visit(label + ".hp", c.hp);
    visit(label + ".sp_ap", c.sp_ap);
    visit(label + ".kind", c.kind);
}

template <typename Visit> void visit_line(const std::string& label, BattleLine& l, Visit&& visit) {
    visit(label + ".name", l.name);
    visit(label + ".kind", l.kind);
    visit(label + ".ap", l.ap);
    visit(label + ".hp", l.hp);
    visit(label + ".sp_ap", l.sp_ap);
    visit(label + ".magic", l.magic);
    visit(label + ".defended", l.defended);
    visit(label + ".shield", l.shield);
}

// Lists the fields from GameState itself, apart from the table, and hands each label and reference
// to visit, so one walk serves both IsSet and IsCleared.
template <typename Visit> void visit_every_field(GameState& g, Visit&& visit) {
    visit("roll_units", g.roll_units);
    visit("roll_tens", g.roll_tens);
    visit("roll_tens_x10", g.roll_tens_x10);
    visit("card_number", g.card_number);
    visit_card("drawn_card", g.drawn_card, visit);
    visit("deal_count", g.deal_count);
    // Nine hand slots a side with their mana flags, then four lines a side with the computer's
    // mana need per line.
    for (std::size_t i = 0; i < 9; ++i) {
        visit_card("player_hand[" + std::to_string(i) + "]", g.player().hand[i], visit);
        visit_card("cpu_hand[" + std::to_string(i) + "]", g.cpu().hand[i], visit);
        visit("hand_is_mana[" + std::to_string(i) + "]", g.player().hand_is_mana[i]);
        visit("cpu_hand_is_mana[" + std::to_string(i) + "]", g.cpu().hand_is_mana[i]);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        visit_line("player_lines[" + std::to_string(i) + "]", g.player().lines[i], visit);
        visit_line("cpu_lines[" + std::to_string(i) + "]", g.cpu().lines[i], visit);
        visit("cpu_line_mana_need[" + std::to_string(i) + "]", g.cpu_line_mana_need[i]);
    }
    visit("key", g.key);
    visit("empty_lines", g.empty_lines);
    visit_card("face_card", g.face_card, visit);
    visit("face_mana_need", g.face_mana_need);
    visit_card("played_card", g.played_card, visit);
    visit("swap_hp", g.swap_hp);
    visit("swap_ap", g.swap_ap);
    visit("multi_kill_armed", g.multi_kill_armed);
    visit("cpu_out_count", g.cpu().out_count);
    visit("player_out_count", g.player().out_count);
    visit("cpu_empty_lines", g.cpu_empty_lines);
    visit("cpu_type_roll", g.cpu_type_roll);
    visit("cpu_want_type", g.cpu_want_type);
    visit("cpu_slot_roll", g.cpu_slot_roll);
    visit_card("cpu_played_card", g.cpu_played_card, visit);
    visit("cpu_target", g.cpu_target);
    visit_card("cpu_placed_card", g.cpu_placed_card, visit);
    visit("cpu_place_slot", g.cpu_place_slot);
    visit("cpu_place_line", g.cpu_place_line);
    visit("battle_line", g.battle_line);
    visit("player_damage", g.player().damage);
    visit("cpu_attack_roll", g.cpu_attack_roll);
    visit("cpu_damage", g.cpu().damage);
    visit("mana_have", g.player().mana_have);
    visit("mana_need", g.player().mana_need);
    visit("cpu_mana_have", g.cpu().mana_have);
    visit("cpu_mana_need", g.cpu().mana_need);
}

// Used after fill_through_the_table, which writes a non-zero, non-empty value through every name;
// a field still at its empty value was reached by no name.
struct IsSet {
    void operator()(const std::string& label, GameNumber& n) const {
        EXPECT_NE(n, 0.0f) << label << " is not reached by any name";
    }
    void operator()(const std::string& label, std::string& s) const {
        EXPECT_FALSE(s.empty()) << label << " is not reached by any name";
    }
    void operator()(const std::string& label, CardType& t) const {
        EXPECT_NE(t, CardType::empty) << label << " is not reached by any name";
    }
    void operator()(const std::string& label, CardKind& k) const {
        EXPECT_NE(k, CardKind::empty) << label << " is not reached by any name";
    }
};

// The empty value of each field type: 0, empty text, and the empty type and kind.
struct IsCleared {
    void operator()(const std::string& label, GameNumber& n) const { EXPECT_EQ(n, 0.0f) << label; }
    void operator()(const std::string& label, std::string& s) const { EXPECT_EQ(s, "") << label; }
    void operator()(const std::string& label, CardType& t) const {
        EXPECT_EQ(t, CardType::empty) << label;
    }
    void operator()(const std::string& label, CardKind& k) const {
        EXPECT_EQ(k, CardKind::empty) << label;
    }
};

// Every number a different value, every name or key its own text, every type and kind a word
// that is not the empty one.
void fill_through_the_table(GameState& g) {
    // next is raised before each write, so the numbers run 2, 3, 4 and on. All are distinct and
    // none is 0, which IsSet relies on.
    GameNumber next = 1;
    for (GameVariable& v : game::game_variables(g)) {
        // Texts get "set " plus the name, types get "spell" and the last branch gets "tde dmg".
        // Both words are in the vocabulary listed below, so set_text takes them, and neither is
        // the empty word.
        if (auto* number = std::get_if<GameNumber*>(&v.field))
            **number = (next += 1);
        else if (std::holds_alternative<std::string*>(v.field))
            game::set_text(v, "set " + v.name);
        else if (std::holds_alternative<CardType*>(v.field))
            game::set_text(v, "spell");
        else
            game::set_text(v, "tde dmg");
    }
}

// A field the table misses keeps its default 0 or empty value, so IsSet fails it under its label.
TEST(GameVariables, EveryFieldHasAName) {
    GameState g;
    fill_through_the_table(g);
    visit_every_field(g, IsSet{});
}

TEST(ClearGameState, SetsEveryNumberTo0AndEveryTextEmpty) {
    GameState g;
    // Filling first gives the reset something to undo in every field.
    fill_through_the_table(g);
    // Negative numbers and texts longer than a short-string buffer too.
    g.player().lines[3].hp = -7;
    g.cpu().lines[0].shield = -38;
    g.key = std::string(200, 'k');
    // The reset is checked against visit_every_field, so it must clear fields whether or not the
    // table names them.
    game::clear_game_state(g);
    visit_every_field(g, IsCleared{});
}

// A default-constructed state must already equal a reset one.
TEST(NewGameState, IsCreatedWithEveryNumber0AndEveryTextEmpty) {
    GameState g;
    visit_every_field(g, IsCleared{});
}

// The variable table reads and writes types and kinds as the game's words, and only those.
struct WordCase {
    const char* name;
    const char* word;
    // holds_it reads the field directly, so this check does not rest on text_of, which is checked
    // on its own.
    std::function<bool(const GameState&)> holds_it;
};

std::ostream& operator<<(std::ostream& out, const WordCase& c) {
    return out << c.name << " \"" << c.word << "\"";
}

class TextVariable : public testing::TestWithParam<WordCase> {};

TEST_P(TextVariable, IsWrittenAndReadAsItsWord) {
    const WordCase& c = GetParam();
    GameState g;
    fill_through_the_table(g);
    const auto table = game::game_variables(g);
    const GameVariable& v = *game::find_variable(table, c.name);
    // The state is filled first, so writing "" must change the type or kind to empty rather than
    // find it empty already. The text must then read back unchanged.
    game::set_text(v, c.word);
    EXPECT_TRUE(c.holds_it(g)) << c;
    EXPECT_EQ(game::text_of(v), c.word) << c;
}

INSTANTIATE_TEST_SUITE_P(
    Words, TextVariable,
    testing::Values(
        WordCase{"hand1_type", "char",
                 [](const GameState& g) { return g.player().hand[0].type == CardType::character; }},
        WordCase{"cpu_hand9_kind", "heal all",
                 [](const GameState& g) { return g.cpu().hand[8].kind == CardKind::heal_all; }},
        WordCase{"line4_kind", "yellow",
                 [](const GameState& g) { return g.player().lines[3].kind == CardKind::yellow; }},
        WordCase{"cpu_want_type", "item",
                 [](const GameState& g) { return g.cpu_want_type == CardType::item; }},
        WordCase{"play_type", "",
                 [](const GameState& g) { return g.played_card.type == CardType::empty; }},
        WordCase{"face_kind", "",
                 [](const GameState& g) { return g.face_card.kind == CardKind::empty; }},
        WordCase{"hand2_name", "Chat",
                 [](const GameState& g) { return g.player().hand[1].name == "Chat"; }},
        WordCase{"key", " ", [](const GameState& g) { return g.key == " "; }}));

// A variable, a text set_text must refuse, and the exact message NotACardWord must carry.
struct RefusedCase {
    const char* name;
    const char* text;
    const char* expected_message;
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c) {
    return out << c.name << " \"" << c.text << "\"";
}

class RefusedWord : public testing::TestWithParam<RefusedCase> {};

// A text that is no word of the game is refused whole, with every word it could have been,
// and the variable keeps its value.
TEST_P(RefusedWord, ListsTheWordsAndKeepsTheValue) {
    const RefusedCase& c = GetParam();
    GameState g;
    fill_through_the_table(g);
    const auto table = game::game_variables(g);
    const GameVariable& v = *game::find_variable(table, c.name);
    // Read before the attempt, so the check after the catch can show that the refused write left
    // the field as it was.
    const std::string before = game::text_of(v);
    try {
        game::set_text(v, c.text);
        ADD_FAILURE() << c << " was taken";
    } catch (const game::NotACardWord& e) {
        // The message names the variable and lists every accepted word, the empty one first, in
        // the order TYPES and KINDS give.
        EXPECT_EQ(std::string(e.what()), c.expected_message) << c;
    }
    EXPECT_EQ(game::text_of(v), before) << c;
}

// Adjacent string literals join these lists onto the message prefixes below. The "" at the front
// of each list is the empty type or kind.
#define TYPES "\"\", \"char\", \"item\", \"spell\", \"mana\""
#define KINDS                                                                                      \
    "\"\", \"brown\", \"green\", \"red\", \"blue\", \"yellow\", \"white\", \"black\", \"heal\", "  \
    "\"heal all\", \"mgc heal\", \"def\", \"toon\", \"dmg\", \"all dmg\", \"tde dmg\", \"int "     \
    "dmg\""

// Near misses: a wrong capital, a plural, a trailing or doubled space, and a type word given to a
// kind field. Type fields of both sides and of placed cards are covered.
INSTANTIATE_TEST_SUITE_P(
    OutsideTheVocabulary, RefusedWord,
    testing::Values(
        RefusedCase{"hand1_type", "chat", "hand1_type must be a card type, one of " TYPES},
        RefusedCase{"cpu_want_type", "Char", "cpu_want_type must be a card type, one of " TYPES},
        RefusedCase{"cpu_place_type", "chars", "cpu_place_type must be a card type, one of " TYPES},
        RefusedCase{"line1_kind", "Brown", "line1_kind must be a card kind, one of " KINDS},
        RefusedCase{"draw_kind", "black ", "draw_kind must be a card kind, one of " KINDS},
        RefusedCase{"cpu_play_kind", "heal  all",
                    "cpu_play_kind must be a card kind, one of " KINDS},
        RefusedCase{"face_kind", "char", "face_kind must be a card kind, one of " KINDS}));

} // namespace

/*
 * Builds one table that pairs each game-wide name with a pointer into a GameState, and reads,
 * writes and resets fields through it. game_variables has TableBuilder append the entries in a
 * fixed order, so the table lists names in the order of its calls. The pointers aim into the
 * GameState passed in, so a table is good only while that state lives at the same address.
 * find_variable scans by name, text_of and set_text dispatch on the variant through FieldVisitor,
 * and clear_game_state walks the same table, so a field missing from the table is never reset.
 */
#include "game/game_variables.h"

#include <algorithm>
#include <optional>

namespace game {

namespace {

// The overloads of several lambdas as one visitor of a variable's field.
template <typename... Visitors> struct FieldVisitor : Visitors... {
    using Visitors::operator()...;
};
// The deduction guide lets a braced list of lambdas deduce the visitor's base types, so each
// std::visit below can write FieldVisitor{...} with no template arguments.
template <typename... Visitors> FieldVisitor(Visitors...) -> FieldVisitor<Visitors...>;

// The check comes before the write: a word that names no type or kind throws NotACardWord and
// leaves the field as it was. The message reads, for example, "cpu_want_type must be a card type,
// one of " followed by the listed words.
template <typename Value>
void set_word(Value& field, std::optional<Value> value, const std::string& variable,
              const char* what, const std::string& words) {
    if (!value) throw NotACardWord(variable + " must be a " + what + ", one of " + words);
    field = *value;
}

// Each call appends entries to the table it holds by reference. Names are built as prefix plus
// slot or line number plus "_" plus field, so hand(“hand”, ...) gives hand1_name .. hand9_kind.
class TableBuilder {
  public:
    explicit TableBuilder(std::vector<GameVariable>& table) : table_(table) {}

    void number(std::string name, GameNumber& field) {
        table_.push_back({std::move(name), &field});
    }
    // A name or key (std::string), or a card type or kind.
    template <typename Text> void text(std::string name, Text& field) {
        table_.push_back({std::move(name), &field});
    }

    // Card records list their fields in one of two orders.
    void card_name_first(const std::string& prefix, Card& card) {
        text(prefix + "name", card.name);
        text(prefix + "type", card.type);
        number(prefix + "ap", card.ap);
        number(prefix + "hp", card.hp);
        number(prefix + "sp_ap", card.sp_ap);
        text(prefix + "kind", card.kind);
    }
    void card_type_first(const std::string& prefix, Card& card) {
        text(prefix + "type", card.type);
        text(prefix + "name", card.name);
        text(prefix + "kind", card.kind);
        number(prefix + "ap", card.ap);
        number(prefix + "hp", card.hp);
        number(prefix + "sp_ap", card.sp_ap);
    }
    void card_name_type_kind(const std::string& prefix, Card& card) {
        text(prefix + "name", card.name);
        text(prefix + "type", card.type);
        text(prefix + "kind", card.kind);
        number(prefix + "ap", card.ap);
        number(prefix + "hp", card.hp);
        number(prefix + "sp_ap", card.sp_ap);
    }
    void hand(const std::string& prefix, Hand& hand) {
        for (int s = 1; s <= hand_slots; ++s)
            card_name_first(prefix + std::to_string(s) + "_", slot(hand, s));
    }
    // Each line adds eight entries, for example line1_name .. line1_shield and cpu_line4_name ..
    // cpu_line4_shield.
    void lines(const std::string& prefix, Lines& lines) {
        for (int k = 1; k <= battle_lines; ++k) {
            const std::string p = prefix + std::to_string(k) + "_";
            BattleLine& l = line(lines, k);
            text(p + "name", l.name);
            text(p + "kind", l.kind);
            number(p + "ap", l.ap);
            number(p + "hp", l.hp);
            number(p + "sp_ap", l.sp_ap);
            number(p + "magic", l.magic);
            number(p + "defended", l.defended);
            number(p + "shield", l.shield);
        }
    }
    // The suffix comes after the slot number, giving names such as hand3_is_mana and
    // cpu_hand3_is_mana.
    void slot_flags(const std::string& prefix, const std::string& suffix, SlotFlags& flags) {
        for (int s = 1; s <= hand_slots; ++s)
            number(prefix + std::to_string(s) + suffix, slot(flags, s));
    }

  private:
    std::vector<GameVariable>& table_;
};

} // namespace

// The player's fields carry no prefix and the computer's carry cpu_, except the out counts and
// damages, which are named player_ and cpu_. The table ends up with fewer entries than the 320
// reserved.
std::vector<GameVariable> game_variables(GameState& g) {
    std::vector<GameVariable> table;
    table.reserve(320);
    TableBuilder t(table);
    t.number("roll_units", g.roll_units);
    t.number("roll_tens", g.roll_tens);
    t.number("roll_tens_x10", g.roll_tens_x10);
    t.number("card_number", g.card_number);
    t.card_name_first("draw_", g.drawn_card);
    t.number("deal_count", g.deal_count);
    t.hand("hand", g.player().hand);
    t.hand("cpu_hand", g.cpu().hand);
    t.lines("line", g.player().lines);
    t.lines("cpu_line", g.cpu().lines);
    t.text("key", g.key);
    t.number("empty_lines", g.empty_lines);
    t.card_type_first("face_", g.face_card);
    t.number("face_mana_need", g.face_mana_need);
    t.card_type_first("play_", g.played_card);
    t.number("swap_hp", g.swap_hp);
    t.number("swap_ap", g.swap_ap);
    t.number("multi_kill_armed", g.multi_kill_armed);
    t.number("cpu_out_count", g.cpu().out_count);
    t.number("player_out_count", g.player().out_count);
    t.number("cpu_empty_lines", g.cpu_empty_lines);
    t.number("cpu_type_roll", g.cpu_type_roll);
    t.text("cpu_want_type", g.cpu_want_type);
    t.number("cpu_slot_roll", g.cpu_slot_roll);
    t.card_name_type_kind("cpu_play_", g.cpu_played_card);
    t.number("cpu_target", g.cpu_target);
    for (int k = 1; k <= battle_lines; ++k)
        t.number("cpu_line" + std::to_string(k) + "_mana_need", line(g.cpu_line_mana_need, k));
    t.card_name_type_kind("cpu_place_", g.cpu_placed_card);
    t.number("cpu_place_slot", g.cpu_place_slot);
    t.number("cpu_place_line", g.cpu_place_line);
    t.number("battle_line", g.battle_line);
    t.number("player_damage", g.player().damage);
    t.number("cpu_attack_roll", g.cpu_attack_roll);
    t.number("cpu_damage", g.cpu().damage);
    t.slot_flags("hand", "_is_mana", g.player().hand_is_mana);
    t.number("mana_have", g.player().mana_have);
    t.number("mana_need", g.player().mana_need);
    t.slot_flags("cpu_hand", "_is_mana", g.cpu().hand_is_mana);
    t.number("cpu_mana_have", g.cpu().mana_have);
    t.number("cpu_mana_need", g.cpu().mana_need);
    return table;
}

// This is a linear scan that returns the first entry with an equal name. Its result points into
// the table, so it is good only while that vector lives.
const GameVariable* find_variable(const std::vector<GameVariable>& table, std::string_view name) {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&](const GameVariable& v) { return v.name == name; });
    return it == table.end() ? nullptr : &*it;
}

// Asking a number for text is a logic_error, so callers must know the variable is no number. A
// type or kind comes back as its game word.
std::string text_of(const GameVariable& variable) {
    return std::visit(FieldVisitor{
                          [](const GameNumber*) -> std::string {
                              throw std::logic_error("a game number has no text");
                          },
                          [](const std::string* text) { return *text; },
                          [](const CardType* type) { return std::string(word_of(*type)); },
                          [](const CardKind* kind) { return std::string(word_of(*kind)); },
                      },
                      variable.field);
}

void set_text(const GameVariable& variable, std::string_view text) {
    std::visit(FieldVisitor{
                   [](GameNumber*) { throw std::logic_error("a game number takes no text"); },
                   [&](std::string* field) { *field = text; },
                   [&](CardType* type) {
                       set_word(*type, card_type_named(text), variable.name, "card type",
                                listed_words_of_card_types());
                   },
                   [&](CardKind* kind) {
                       set_word(*kind, card_kind_named(text), variable.name, "card kind",
                                listed_words_of_card_kinds());
                   },
               },
               variable.field);
}

// Each reset builds a fresh table and visits every entry: numbers to 0, strings cleared, types and
// kinds to their empty value.
void clear_game_state(GameState& game) {
    for (GameVariable& v : game_variables(game))
        std::visit(FieldVisitor{
                       [](GameNumber* number) { *number = 0; },
                       [](std::string* text) { text->clear(); },
                       [](CardType* type) { *type = CardType::empty; },
                       [](CardKind* kind) { *kind = CardKind::empty; },
                   },
                   v.field);
}

} // namespace game

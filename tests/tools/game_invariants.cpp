/*
 * Checks the page and both players' hands and battle lines against the rules every stop must keep,
 * and returns the first fault found together with, where a scenario line can state it, an
 * expectation that fails on it. check_stop runs the checks in a fixed order: page, player hand,
 * cpu hand, player lines, cpu lines. Card facts come from the catalogue, read once into
 * card_rules.
 */
#include "game_invariants.h"

#include <algorithm>
#include <map>
#include <vector>

#include "game/catalogue.h"
#include "script_text.h"

namespace invariants {

namespace {

using game::BattleLine;
using game::Card;
using game::GameState;
using scripted::quoted_text;
using scripted::trimmed_right;

// char_colour maps each character card's name to its kind; a name repeated in the catalogue keeps
// the last entry's kind.
struct CardRules {
    std::vector<Card> cards;                           // every catalogue card
    std::map<std::string, game::CardKind> char_colour; // char name -> mana colour
};

const CardRules& card_rules() {
    // Built on the first call only and shared by every check after it.
    static const CardRules rules = [] {
        CardRules r;
        for (const game::CatalogueEntry& e : game::catalogue_entries()) {
            r.cards.push_back(e.card);
            if (e.card.type == game::CardType::character) r.char_colour[e.card.name] = e.card.kind;
        }
        return r;
    }();
    return rules;
}

std::optional<Fault> check_page(const screen::TextPage& page) {
    // Rows and columns are counted from 1, as the messages and scenario lines count them.
    for (int row = 1; row <= screen::page_rows; ++row) {
        for (int column = 1; column <= screen::page_columns; ++column) {
            const screen::Cell cell = page.cell(row, column);
            const auto code = static_cast<unsigned char>(cell.character);
            if (code < 32 || code > 126)
                return Fault{"row " + std::to_string(row) + ", column " + std::to_string(column) +
                                 " holds character code " + std::to_string(code) + ": " +
                                 quoted_text(page.row_text(row)),
                             ""};
            if (cell.colour != screen::light_grey_on_black)
                return Fault{"row " + std::to_string(row) + ", column " + std::to_string(column) +
                                 " has colours " + std::to_string(cell.colour) +
                                 ", not light grey on black",
                             ""};
        }
    }
    // Trailing blanks are dropped first, so a last row holding only spaces passes.
    const std::string last = trimmed_right(page.row_text(screen::page_rows));
    if (!last.empty())
        return Fault{"row 25 is not blank: " + quoted_text(last), "expect row 25 \"\""};
    const screen::CursorPosition cursor = page.cursor();
    // The cursor must sit in rows 1 to scrolling_rows; its column is not checked.
    if (cursor.row < 1 || cursor.row > screen::scrolling_rows)
        return Fault{"the cursor is in row " + std::to_string(cursor.row), ""};
    return std::nullopt;
}

std::optional<Fault> check_hand(const game::Hand& hand, const char* prefix) {
    const CardRules& rules = card_rules();
    for (int s = 1; s <= game::hand_slots; ++s) {
        const Card& card = game::slot(hand, s);
        // An empty slot equals a default Card and is skipped; any other card must equal some
        // catalogue card in every field operator== compares, so a catalogue char with a changed ap
        // fails.
        if (card == Card{}) continue;
        if (std::find(rules.cards.begin(), rules.cards.end(), card) != rules.cards.end()) continue;
        // The prefix and slot number form the variable name, e.g. prefix cpu_hand with slot 3
        // gives cpu_hand3.
        return Fault{std::string(prefix) + std::to_string(s) +
                         " holds no catalogue card: " + quoted_text(card.name) + " type " +
                         quoted_text(word_of(card.type)) + " kind " +
                         quoted_text(word_of(card.kind)) + " ap " + std::to_string(card.ap) +
                         " hp " + std::to_string(card.hp) + " sp_ap " + std::to_string(card.sp_ap),
                     ""};
    }
    return std::nullopt;
}

std::optional<Fault> check_lines(const game::Lines& lines, const char* prefix) {
    const CardRules& rules = card_rules();
    for (int k = 1; k <= game::battle_lines; ++k) {
        const BattleLine& l = game::line(lines, k);
        const std::string where = std::string(prefix) + std::to_string(k);
        // Only placement writes a line's name and kind, and every removal empties both.
        if (l.name.empty()) {
            if (l.kind != game::CardKind::empty)
                return Fault{where + " holds no char but has the kind " +
                                 quoted_text(word_of(l.kind)),
                             "expect var " + where + "_kind \"\""};
            continue;
        }
        // A named line must hold a catalogue character, and its kind must be that character's
        // colour from char_colour.
        const auto colour = rules.char_colour.find(l.name);
        if (colour == rules.char_colour.end())
            return Fault{where + " holds " + quoted_text(l.name) + ", no catalogue char", ""};
        if (l.kind != colour->second)
            return Fault{where + " holds " + quoted_text(l.name) + " with the kind " +
                             quoted_text(word_of(l.kind)) + ", not " +
                             quoted_text(word_of(colour->second)),
                         "expect var " + where + "_kind " + quoted_text(word_of(colour->second))};
    }
    return std::nullopt;
}

} // namespace

std::optional<Fault> check_stop(const screen::TextPage& page, const GameState& g) {
    if (auto f = check_page(page)) return f;
    if (auto f = check_hand(g.player().hand, "hand")) return f;
    if (auto f = check_hand(g.cpu().hand, "cpu_hand")) return f;
    if (auto f = check_lines(g.player().lines, "line")) return f;
    if (auto f = check_lines(g.cpu().lines, "cpu_line")) return f;
    return std::nullopt;
}

} // namespace invariants

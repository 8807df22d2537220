// Test tool: the game's catalogue as text, for the end-to-end tests, which read the card names
// of a screenshot and must know which are cards and which are chars.
//
//   catalogue_table
//
// Prints every card that can be dealt, in card-number order, one a line:
// FIRST<tab>LAST<tab>NAME<tab>TYPE<tab>KIND, where FIRST..LAST are the card numbers that deal
// it, TYPE is char, item, spell or mana, and KIND is a char's colour or an effect (empty for
// mana). Exits 0.

#include <cstdio>

#include "game/card_words.h"
#include "game/catalogue.h"

int main() {
    for (const game::CatalogueEntry& entry : game::catalogue_entries()) {
        const game::Card& card = entry.card;
        const std::string_view type = game::word_of(card.type);
        const std::string_view kind = game::word_of(card.kind);
        std::printf("%d\t%d\t%s\t%.*s\t%.*s\n", entry.first_number, entry.last_number,
                    card.name.c_str(), static_cast<int>(type.size()), type.data(),
                    static_cast<int>(kind.size()), kind.data());
    }
    return 0;
}

// State 2000: the face of one card of the player's hand, until the space bar.

#include "game/catalogue.h"
#include "game/states.h"

namespace game {

namespace {

// What the card does, for an item or spell; nothing for a char or a mana card.
void print_effect_row(const Card& card, Screen& screen) {
    switch (card.kind) {
    case CardKind::heal:
        screen.print_row({card.name, "| Type : healing card heals one to ", card.ap, "HP"});
        break;
    case CardKind::heal_all:
        screen.print_row({card.name, "| Type : healing card heals all to ", card.ap, "HP"});
        break;
    case CardKind::mgc_heal:
        screen.print_row(
            {card.name, "| Type : magic card | no mana is required for one char card"});
        break;
    case CardKind::def:
        screen.print_row(
            {card.name, "| Type : defense card defends one char card with", card.ap, "HP"});
        break;
    case CardKind::toon:
        screen.print_row({card.name, "| Type : effect card | for one char card flips HP and AP"});
        break;
    case CardKind::dmg:
        screen.print_row(
            {card.name, "| Type : damage card | attacks one cpu card with", card.ap, "HP"});
        break;
    case CardKind::all_dmg:
        screen.print_row(
            {card.name, "| Type : damage card | attacks all cpu cards with", card.ap, "HP"});
        break;
    case CardKind::tde_dmg:
        screen.print_row(
            {card.name, "| Type : switch HP card | trade 2 cpu cards with", card.ap, "HP"});
        break;
    case CardKind::int_dmg:
        screen.print_row({card.name, "| Type : instant death card | removes a total of", card.ap,
                          "cpu char card(s) instantly."});
        break;
    case CardKind::empty:
    case CardKind::brown:
    case CardKind::green:
    case CardKind::red:
    case CardKind::blue:
    case CardKind::yellow:
    case CardKind::white:
    case CardKind::black: break;
    }
}

void print_char_rows(GameState& game, Screen& screen) {
    const Card& card = game.face_card;
    screen.print_row({"======", card.name, "======"});
    screen.print_row({"AP:", card.ap});
    screen.print_row({"HP:", card.hp});
    screen.print_row({"Special AP:", card.sp_ap});
    screen.print_row({"Mana type:", word_of(card.kind)});
    // A kind of no colour would leave the cost of the last char shown; every char has one.
    if (const auto cost = mana_cost(card.kind)) game.face_mana_need = *cost;
    screen.print_row({"Requires", game.face_mana_need, "mana card(s) to use Special Atk"});
}

// What only a card of its type shows: a spell's cost, a char's values, a mana card's use.
void print_type_rows(GameState& game, Screen& screen) {
    const Card& card = game.face_card;
    switch (card.type) {
    case CardType::spell: screen.print_row({"Requires one mana card to activate."}); break;
    case CardType::character: print_char_rows(game, screen); break;
    case CardType::mana:
        screen.print_row(
            {card.name, " card | use to supply one mana to activate spell cards or SP Atk"});
        break;
    case CardType::item:
    case CardType::empty: break;
    }
}

} // namespace

State card_face(GameState& game, Screen& screen) {
    const Card& card = game.face_card;
    if (card.name.empty()) return State::menu;
    screen.clear_screen();
    print_effect_row(card, screen);
    print_type_rows(game, screen);
    screen.print_row({"Card type:", word_of(card.type), " card"});
    screen.print_row({"press space to return to game"});
    screen.poll_until(game.key, [](std::string_view key) { return key == " "; });
    screen.clear_screen();
    return State::menu;
}

} // namespace game

#pragma once
// The states of the game's routine, numbered as the game numbers them. Two points of the
// flow have no number of their own; they carry negative values and are never reported as
// the state last entered.

namespace game {

enum class State {
    title = 5,
    deal = 10,
    player_hand_test = 20,
    cpu_hand_test = 50,
    menu = 100,
    card_face = 2000,
    play_card = 3000,
    player_effect = 4500,
    instant_death_pick = 777,
    cpu_line_sweep = 9100,
    cpu_turn = 9009,
    cpu_type_roll = 9105,
    cpu_slot_roll = 9005,
    cpu_take_card = 9010,
    cpu_toon_random_line = 9011,
    cpu_toon_swap = 9012,
    player_defeat_message = 555,
    cpu_placement_passes = 9110,
    cpu_placement_random_slot = 9120,
    cpu_placement_random_line = 9207,
    cpu_placement_line_check = 9200,
    cpu_placement_last_free_line = 9300,
    cpu_placement_move = 10000,
    battle = 10040,
    player_special_payment = 10400,
    player_special_damage = 10500,
    cpu_answer = 11000,
    cpu_normal_attack = 20005,
    cpu_special_need = 20007,
    cpu_special_payment = 22000,
    cpu_special_damage = 20500,
    battle_sweeps = 21000,
    won = 50000,
    lost = 60000,

    // Unnumbered points: the computer's item or spell effect, entered straight after 9010,
    // and the sweep of the player's lines that state 555 runs after its row and pause.
    cpu_effect = -1,
    player_line_sweep = -2,
};

constexpr bool has_number(State s) {
    return static_cast<int>(s) > 0;
}
constexpr int number_of(State s) {
    return static_cast<int>(s);
}

} // namespace game

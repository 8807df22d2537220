#pragma once
// Every state of the game's routine, written once: STATE(name, number). The name is both the
// State enumerator and the function that runs the state, State name(GameState&, Screen&); the
// number is the one the game gives the state, reported as the state last entered. The enum
// (state.h), the functions' declarations (states.h) and the dispatch of enter() (routine.cpp)
// are all made from this list, so a state added here without its function fails the build
// with the function's name, and two states with one number fail the dispatch's switch.
//
// Two points of the flow have no number of their own; they carry negative values and are never
// reported as the state last entered.
//
// The states are grouped by the file that holds their functions.

#define GAME_STATES(STATE)                                                                         \
    /* title.cpp, end_screens.cpp */                                                               \
    STATE(title, 5)                                                                                \
    STATE(won, 50000)                                                                              \
    STATE(lost, 60000)                                                                             \
    /* deal.cpp */                                                                                 \
    STATE(deal, 10)                                                                                \
    STATE(player_hand_test, 20)                                                                    \
    STATE(cpu_hand_test, 50)                                                                       \
    /* menu.cpp */                                                                                 \
    STATE(menu, 100)                                                                               \
    /* play_card.cpp */                                                                            \
    STATE(play_card, 3000)                                                                         \
    /* defeat_sweeps.cpp; player_line_sweep is the sweep of the player's lines that state 555  */  \
    /* runs after its row and pause */                                                             \
    STATE(cpu_line_sweep, 9100)                                                                    \
    STATE(player_defeat_message, 555)                                                              \
    STATE(player_line_sweep, -2)                                                                   \
    STATE(battle_sweeps, 21000)                                                                    \
    /* cpu_turn.cpp */                                                                             \
    STATE(cpu_turn, 9009)                                                                          \
    STATE(cpu_type_roll, 9105)                                                                     \
    STATE(cpu_slot_roll, 9005)                                                                     \
    STATE(cpu_take_card, 9010)                                                                     \
    /* cpu_placement.cpp */                                                                        \
    STATE(cpu_placement_passes, 9110)                                                              \
    STATE(cpu_placement_random_slot, 9120)                                                         \
    STATE(cpu_placement_random_line, 9207)                                                         \
    STATE(cpu_placement_line_check, 9200)                                                          \
    STATE(cpu_placement_last_free_line, 9300)                                                      \
    STATE(cpu_placement_move, 10000)                                                               \
    /* battle.cpp */                                                                               \
    STATE(battle, 10040)                                                                           \
    STATE(cpu_answer, 11000)                                                                       \
    STATE(cpu_normal_attack, 20005)                                                                \
    /* special_attacks.cpp */                                                                      \
    STATE(player_special_payment, 10400)                                                           \
    STATE(player_special_damage, 10500)                                                            \
    STATE(cpu_special_need, 20007)                                                                 \
    STATE(cpu_special_payment, 22000)                                                              \
    STATE(cpu_special_damage, 20500)                                                               \
    /* card_face.cpp */                                                                            \
    STATE(card_face, 2000)                                                                         \
    /* player_effects.cpp */                                                                       \
    STATE(player_effect, 4500)                                                                     \
    STATE(instant_death_pick, 777)                                                                 \
    /* cpu_effects.cpp; cpu_effect is the computer's item or spell effect, entered straight    */  \
    /* after 9010 */                                                                               \
    STATE(cpu_effect, -1)                                                                          \
    STATE(cpu_toon_random_line, 9011)                                                              \
    STATE(cpu_toon_swap, 9012)

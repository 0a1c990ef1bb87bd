// Every user command of the main window, one row each: its menu item, its
// texts in both languages (the caption's "&" marks the access key), its
// tool-bar tile and tip, its area and help topic on the window, when it may
// run, and what it does. The menus, the tool bar, the hot areas, the help key
// and the enabled states are all built from this table.
//
// Adding a command: add one row to the table in commandtable.cpp, in menu
// order. Give it the control name of its menu item, the menu it sits in (an
// empty name is the menu bar), its caption (a Txt entry with both languages),
// and the function that runs it (a captureless lambda on the main window).
// A tool-bar slot, tip, hot area and help topic are optional (0 / Txt::Count_).
// Choose when it may run: Always, or Idle (not while a calculation runs), or
// Figures (Idle, and only after a calculation has enabled the figures).
#pragma once

#include "model/texts.h"

#include <string_view>
#include <vector>

namespace kerno {

class KernoFrm;

/** \brief One user command. */
struct Command {
    enum class Kind { Item, Submenu, Separator };
    enum class When { Always, Idle, Figures };

    const char* name;          ///< control name of the menu item (NucMnu, GraMnuLev, ...)
    const char* menu;          ///< control name of its menu; "" for the menu bar
    Kind kind = Kind::Item;
    Txt caption = Txt::Count_; ///< menu caption, Italian and English
    bool checkable = false;
    int slot = 0;              ///< tool-bar slot 1..7; 0 none
    Txt tip = Txt::Count_;     ///< tip of the tool-bar slot
    int area = 0;              ///< hot area of the model display (1..4); 0 none
    int helpContext = 0;       ///< help topic of its area or tile; of the menu item itself
                               ///< (while hovered) when it has neither
    When when = When::Always;
    void (*run)(KernoFrm&) = nullptr; ///< nullptr: a submenu or a separator
};

/** \brief The commands in menu order. */
const std::vector<Command>& commandTable();

/** \brief The command of a control name; nullptr when there is none. */
const Command* commandNamed(std::string_view name);

/** \brief The command of hot area n: 1..4 on the model display, 5..11 the
 *  tool-bar slots 1..7; nullptr for other n. */
const Command* commandOfArea(int n);

/** \brief Help topic of hot area n (0 outside 1..11 and for the help tile). */
int helpContextOfArea(int n);

} // namespace kerno

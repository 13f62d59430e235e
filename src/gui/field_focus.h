// What the field with the focus owns: the wheel turns a number field or a list only while the user is
// in it, and an action first ends the edit there as Enter ends it.
#pragma once

class QWidget;

// Every number field and list below root takes the focus by a click or Tab, never by the wheel, and
// takes the wheel only while it has the focus; over one without it the wheel goes to what holds it.
void keep_wheel_to_focused_fields(QWidget* root);

// Ends the edit in the field of `window` that has the focus as Enter ends it: the typed text is taken
// (a value the user gave) or refused with its words; an editor of a table commits its cell and closes.
void end_focused_edit(QWidget* window);

// Drops the edit in the field of `window` that has the focus, as Escape does: the field shows its value
// again and gives nothing when it loses the focus.
void drop_focused_edit(QWidget* window);

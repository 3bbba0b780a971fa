// A choice control's list opening on a mouse press. The toolkit's combo box
// takes the press in a button of its own and never hands it to the control,
// so a mouse-down handler bound to the choice is never called for a real click.
#pragma once

#include <functional>

class wxChoice;

// Calls `pressed` when the left mouse button goes down on the choice, before
// its list opens (so the list shows what `pressed` put into the choice). The
// list opens as usual afterwards. The callback lives as long as the choice.
void OnChoicePress(wxChoice* choice, std::function<void()> pressed);

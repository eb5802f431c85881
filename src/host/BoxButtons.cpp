/*
 * Supplies the button tables for modal boxes and turns a pressed choice into a message box answer.
 * The tables are function statics, built on first use and shared, so the returned references stay
 * valid between calls.
 */
#include "host/BoxButtons.h"

namespace omok {

const BoxButtons& messageButtons(Buttons buttons) {
  static const BoxButtons ok{{{"확인", BoxChoice::Ok}}, BoxChoice::Ok, BoxChoice::Ok};
  static const BoxButtons yesNo{
      {{"예", BoxChoice::Yes}, {"아니요", BoxChoice::No}}, BoxChoice::Yes, BoxChoice::No};
  return buttons == Buttons::Ok ? ok : yesNo;
}

const BoxButtons& inputButtons() {
  static const BoxButtons table{
      {{"확인", BoxChoice::Ok}, {"취소", BoxChoice::Cancel}}, BoxChoice::Ok, BoxChoice::Cancel};
  return table;
}

Answer answerOf(BoxChoice choice) {
  switch (choice) {
    // No and Cancel share one answer, and Ok leaves the switch for the return below.
    case BoxChoice::Yes: return Answer::Yes;
    case BoxChoice::No:
    case BoxChoice::Cancel: return Answer::No;
    case BoxChoice::Ok: break;
  }
  return Answer::Ok;
}

}  // namespace omok

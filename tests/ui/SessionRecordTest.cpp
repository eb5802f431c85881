/*
 * Plays a session on the real Qt host while a RecordingHost writes it down, then feeds the record
 * to the simulator in a second process and compares the two runs. The fixture drives the windows
 * with synthetic clicks and keys, notes how each box was answered and reads the final state before
 * shutdown. Print commands appended to the record make the replay end with the same state lines.
 * Further cases check how little of a data file enters the record, and that a truncated record
 * stops at the cut.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "UiSupport.h"
#include "flow/ScreenFlow.h"
#include "host/Query.h"
#include "ui/dialogs/FixedWindows.h"
#include "ui/recording/RecordingHost.h"
#include "ui/windows/Drawing.h"
#include "ui/windows/FormWindow.h"

namespace omok {
namespace {

using test::DialogAnswerer;
using test::waitMs;
using test::waitUntil;

struct Replay {
  int status = -1;
  std::vector<std::string> out;
  std::string err;
};

// A final newline adds no empty line: "a\nb\n" gives two entries. The comparisons by count and by
// position rely on that.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

Replay replay(const QString& file) {
  QProcess sim;
  sim.start(QStringLiteral(OMOK_SIM_BINARY),
            {QStringLiteral("--assets"), QStringLiteral(OMOK_TEST_ASSETS), file});
  Replay r;
  // A simulator that fails to start or runs past 60 seconds leaves the status at -1 and both
  // outputs empty. QProcess's destructor kills one that is still running.
  if (!sim.waitForFinished(60000)) return r;
  // The exit code means something only after a normal exit, so a crash also reads as -1 and cannot
  // pass for 0 or 2.
  r.status = sim.exitStatus() == QProcess::NormalExit ? sim.exitCode() : -1;
  r.out = splitLines(sim.readAllStandardOutput().toStdString());
  r.err = sim.readAllStandardError().toStdString();
  return r;
}

void writeText(const QString& path, const std::string& text) {
  test::writeFile(path, QByteArray::fromStdString(text));
}

// The quoted words of a trace line, decoded.
std::vector<std::string> quotedWords(const std::string& line) {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '"') continue;
    // A backslash takes the next character with it, so an escaped quote does not end the word: in
    // "a\"b" the scan passes the inner quote and stops at the last one.
    std::size_t j = i + 1;
    while (j < line.size() && line[j] != '"') j += line[j] == '\\' ? 2 : 1;
    // With no closing quote, substr stops at the end of the line, and the word is left out if
    // parseText rejects it.
    if (std::optional<std::string> text = parseText(line.substr(i, j + 1 - i))) words.push_back(*text);
    i = j;
  }
  return words;
}

// Matches lines such as "@120 message ...": a first word starting with @, one space, then the
// command. The space compared after the command keeps longer words with the same beginning out.
bool isDialogLine(const std::string& line) {
  const std::size_t space = line.find(' ');
  if (line.empty() || line[0] != '@' || space == std::string::npos) return false;
  return line.compare(space + 1, 8, "message ") == 0 || line.compare(space + 1, 6, "input ") == 0;
}

// A whole session on the real Qt host with a record kept: intro, title, opening question, the game with
// a cheat box, the editor, a won stage and the story after it.
class SessionRecordTest : public testing::Test {
 protected:
  // The flow is built on the recorder, not on the host, so what it asks of its host goes through
  // the record. The host still gets the flow attached directly.
  SessionRecordTest()
      : host(QStringLiteral(OMOK_TEST_ASSETS), data.path()), recording(host, out), flow(recording) {
    host.setMusicEnabled(false);
    host.attach(flow);
  }
  // Covers a test that stopped early. After a full session this is a second shutdown, so shutdown
  // has to bear being called twice.
  ~SessionRecordTest() override { host.shutdown(); }

  FormWindow& view(FormId id) {
    FormWindow* v = host.view(id);
    EXPECT_NE(v, nullptr) << formName(id);
    return *v;
  }
  // The control is looked up in the flow's screen, not among Qt widgets, and the click lands on
  // the form's canvas at the centre of the control's box.
  void click(FormId id, const std::string& control) {
    Screen* s = flow.screen(id);
    ASSERT_NE(s, nullptr);
    const Control* c = s->findControl(control);
    ASSERT_NE(c, nullptr) << control;
    QTest::mouseClick(view(id).canvas(), Qt::LeftButton, Qt::NoModifier, controlBox(*c).center().toPoint());
    waitMs(30);
  }
  // Keys go to the form window itself, unlike clicks, which go to its canvas.
  void key(FormId id, Qt::Key k) {
    QTest::keyClick(&view(id), k);
    waitMs(30);
  }
  // Looks one level deep for an exact caption and triggers the action without opening the menu.
  // The first match wins; no match fails the test.
  void chooseMenu(const QString& caption) {
    QMenuBar* bar = view(FormId::Game).menuBar();
    ASSERT_NE(bar, nullptr);
    for (QAction* top : bar->actions())
      if (QMenu* sub = top->menu())
        for (QAction* a : sub->actions())
          if (a->text() == caption) {
            a->trigger();
            waitMs(30);
            return;
          }
    FAIL() << "no menu item " << caption.toStdString();
  }
  // The character at index 4 picks the form, so "Form6.state" asks formAt(5); only one-digit form
  // numbers fit. The flow answers "state", which therefore works for a screen that does not exist.
  // Other queries go to the screen, and "?" stands for a missing screen or an unknown query.
  static std::string stateQuery(const std::string& query, ScreenFlow& flow) {
    const std::size_t dot = query.find('.');
    const FormId id = formAt(query[4] - '1');
    const std::string rest = query.substr(dot + 1);
    if (rest == "state") {
      const ScreenState s = flow.state(id);
      return s == ScreenState::None ? "none" : s == ScreenState::Hidden ? "hidden" : "shown";
    }
    const Screen* screen = flow.screen(id);
    return screen != nullptr ? screen->query(rest).value_or("?") : "?";
  }
  // The queries both sides answer at the end, as the runner prints them.
  std::vector<std::string> finalState() {
    std::vector<std::string> lines{"board"};
    const Screen* game = flow.screen(FormId::Game);
    const std::optional<std::string> rows = game != nullptr ? game->query("board") : std::nullopt;
    // The board arrives as one quoted text holding several lines, so it is decoded and split to
    // match the runner's output. A missing or unreadable board adds no rows.
    for (const std::string& row : splitLines(rows ? parseText(*rows).value_or("") : "")) lines.push_back(row);
    for (const std::string& q : queries) lines.push_back(q + " = " + stateQuery(q, flow));
    lines.push_back("storyChapter = " + formatNumber(flow.storyChapter()));
    return lines;
  }
  // Must ask in the order finalState answers (board, queries, chapter), since the two lists are
  // compared line by line.
  std::string printCommands() const {
    std::string s = "print board\n";
    for (const std::string& q : queries) s += "print " + q + "\n";
    return s + "print storyChapter\n";
  }

  // Runs the script and leaves seen, answers, state and recordText for the test. A failed ASSERT
  // returns from this method only, so callers check HasFatalFailure before using them.
  void playSession() {
    // Adds one entry to answers for each message or input box, so that an entry can be read by the
    // same index as seen. Only the box titled 오프닝 is refused; other message boxes take their
    // default button.
    DialogAnswerer answerer(40, [this](QDialog& d) {
      if (auto* box = qobject_cast<QMessageBox*>(&d)) {
        for (QAbstractButton* b : box->buttons())
          if (box->windowTitle() == QStringLiteral("오프닝") && b->text() == QStringLiteral("아니요")) {
            answers.push_back("no");
            b->click();
            return;
          }
        answers.push_back("default");
        box->defaultButton()->click();
      } else if (auto* in = qobject_cast<QInputDialog*>(&d)) {
        answers.push_back("text");
        in->setTextValue(QStringLiteral("아무거나"));
        in->accept();
      }
    });
    host.dispatch(record::Command::start(), [this] { flow.handOver(HandOver::ProgramStart); });
    waitMs(1200);                        // the intro's credits run on its timers
    key(FormId::Intro, Qt::Key_Escape);  // and its question skips it
    ASSERT_EQ(flow.state(FormId::Title), ScreenState::Shown);
    waitMs(250);
    click(FormId::Title, "start");
    ASSERT_EQ(flow.state(FormId::Game), ScreenState::Shown);
    waitMs(450);
    key(FormId::Game, Qt::Key_Return);  // the cheat box
    waitMs(300);
    click(FormId::Game, "a(0)");  // a move the computer answers
    waitMs(500);
    chooseMenu(QStringLiteral("에디터"));
    key(FormId::Game, Qt::Key_S);
    // Five consecutive cells, c(2) to c(6), set up the win. If the stage is not won, the wait for
    // the story screen below is where the script stops.
    for (const char* cell : {"c(2)", "c(3)", "c(4)", "c(5)", "c(6)"}) click(FormId::Game, cell);
    click(FormId::Game, "dasi(0)");
    waitMs(1100);
    click(FormId::Game, "m(12)");
    ASSERT_TRUE(waitUntil([&] { return flow.state(FormId::Story) == ScreenState::Shown; }, 3000));
    waitMs(1500);
    for (int i = 0; i < 3; ++i) {
      key(FormId::Story, Qt::Key_Space);
      waitMs(700);
    }
    // The key presses may already have ended the story, so this click is made only while its
    // screen still shows.
    if (flow.state(FormId::Story) == ScreenState::Shown) click(FormId::Story, "baelb");
    waitMs(400);
    // The state is read before shutdown takes the screens away; the record is copied after it, to
    // include whatever shutdown may still write.
    seen = answerer.seen;
    state = finalState();
    host.shutdown();
    recordText = out.str();
  }

  // Declaration order matters: the host needs the data folder's path, the recorder needs the host
  // and the stream, and the flow needs the recorder. Destruction runs backwards, so each outlives
  // its users.
  QTemporaryDir data, work;
  std::ostringstream out;
  QtHost host;
  RecordingHost recording;
  ScreenFlow flow;
  const std::vector<std::string> queries{"Form1.stage", "Form1.timelb.caption", "Form1.state",
                                         "Form2.state", "Form3.state",          "Form4.state",
                                         "Form5.state", "Form6.state",          "Form7.state"};
  std::vector<DialogAnswerer::Seen> seen;
  std::vector<std::string> answers, state;
  std::string recordText;
};

TEST_F(SessionRecordTest, TheRecordReplaysToTheSameDialogsAndTheSameState) {
  playSession();
  if (HasFatalFailure()) return;
  EXPECT_EQ(recordText.rfind("# omok session record", 0), 0u) << recordText;
  EXPECT_NE(recordText.find("\nstart\n"), std::string::npos);
  // 27 is the Escape sent to the intro; the 83 below is the S sent to the game.
  EXPECT_NE(recordText.find("\nkeydown Form7 27\n"), std::string::npos);
  EXPECT_NE(recordText.find("\nanswer yes\n"), std::string::npos);
  EXPECT_NE(recordText.find("\nclick Form2.start\n"), std::string::npos);
  // The key's press and release, the time between them when the clock saw any.
  EXPECT_TRUE(
      std::regex_search(recordText, std::regex("\nkeydown Form1 83\n(wait [0-9]+\n)?keyup Form1 83\n")))
      << recordText;
  EXPECT_NE(recordText.find("\nmenu 에디터\n"), std::string::npos);
  EXPECT_NE(recordText.find("\nclick c2\n"), std::string::npos);
  EXPECT_NE(recordText.find("\nclick Form1.dasi(0)\n"), std::string::npos);
  EXPECT_NE(recordText.find("\nanswer \"아무거나\"\n"), std::string::npos);
  EXPECT_NE(recordText.find("\nanswer no\n"), std::string::npos);
  EXPECT_NE(recordText.find("\nrandom "), std::string::npos);
  // Nothing of this machine beyond what the game read: not the folder it keeps its data in.
  EXPECT_EQ(recordText.find(data.path().toStdString()), std::string::npos);
  // Index 14 is the first query: the "board" heading is at 0 and thirteen rows fill 1 to 13.
  EXPECT_EQ(state[14], "Form1.stage = 2");
  if (const char* keep = std::getenv("OMOK_KEEP_RECORD")) writeText(QString::fromUtf8(keep), recordText);
  EXPECT_EQ(state.back(), "storyChapter = 1");

  const QString file = work.filePath(QStringLiteral("session.sim"));
  writeText(file, recordText + printCommands());
  const Replay r = replay(file);
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> dialogs;
  for (const std::string& line : r.out)
    if (isDialogLine(line)) dialogs.push_back(line);
  // The counts must agree before the loop uses a dialog's position as index into seen and answers.
  ASSERT_EQ(dialogs.size(), seen.size()) << recordText;
  for (std::size_t i = 0; i < dialogs.size(); ++i) {
    // The title is the first quoted word and the text the second; a typed answer follows them.
    const std::vector<std::string> words = quotedWords(dialogs[i]);
    ASSERT_GE(words.size(), 2u) << dialogs[i];
    // The runner prints the box's own title; the desktop shows the game's name for none.
    EXPECT_EQ(shownTitle(QString::fromStdString(words[0])), seen[i].title) << dialogs[i];
    EXPECT_EQ(displayText(words[1]), seen[i].text) << dialogs[i];
    // Every box was answered from the record, as the player answered it.
    EXPECT_EQ(dialogs[i].find("(default)"), std::string::npos) << dialogs[i];
    if (answers[i] == "no") {
      EXPECT_NE(dialogs[i].find("-> no"), std::string::npos) << dialogs[i];
    } else if (answers[i] == "text") {
      EXPECT_NE(dialogs[i].find("-> \"아무거나\""), std::string::npos) << dialogs[i];
    }
  }
  // The printed state is the tail of the output. This check keeps the subtraction below from
  // reaching before its beginning.
  ASSERT_GE(r.out.size(), state.size());
  const std::vector<std::string> printed(r.out.end() - static_cast<std::ptrdiff_t>(state.size()),
                                         r.out.end());
  EXPECT_EQ(printed, state) << recordText;
}

// The counter's first line is all the game takes from it, and all the record holds of it.
TEST_F(SessionRecordTest, TheRecordHoldsOnlyTheCountersFirstLine) {
  // The marker words and 200000 filler bytes after the first line would show up below, in the
  // search for "private" or in the size limit of 4000.
  writeText(data.filePath(QStringLiteral("omoksave.dat")),
            "65157542742204124\r\nprivate words of another file\r\n" + std::string(200000, 'x'));
  DialogAnswerer answerer(40);
  host.dispatch(record::Command::start(), [this] { flow.handOver(HandOver::ProgramStart); });
  waitMs(300);
  key(FormId::Intro, Qt::Key_Escape);
  ASSERT_TRUE(waitUntil([&] { return flow.state(FormId::Title) == ScreenState::Shown; }, 3000));
  host.shutdown();
  const std::string text = out.str();
  // The first line keeps its line ending, written as escapes inside the quotes.
  EXPECT_NE(text.find("file omoksave.dat \"65157542742204124\\r\\n\""), std::string::npos) << text;
  EXPECT_EQ(text.find("private"), std::string::npos);
  EXPECT_LT(text.size(), 4000u);
}

TEST_F(SessionRecordTest, ARecordCutMidLineReplaysEverythingBeforeTheCut) {
  playSession();
  if (HasFatalFailure()) return;
  const std::vector<std::string> lines = splitLines(recordText);
  // Cut inside the last key press on the story screen: "keydown Fo" names no screen.
  std::size_t cut = lines.size();
  // There is no break, so the last match wins. Without a match, cut stays at lines.size() and the
  // next check stops the test.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind("keydown Form6", 0) == 0) cut = i;
  ASSERT_LT(cut, lines.size()) << recordText;
  std::string before;
  for (std::size_t i = 0; i < cut; ++i) before += lines[i] + "\n";
  const QString whole = work.filePath(QStringLiteral("before.sim"));
  const QString cutFile = work.filePath(QStringLiteral("cut.sim"));
  writeText(whole, before);
  writeText(cutFile, before + lines[cut].substr(0, 10));
  const Replay a = replay(whole), b = replay(cutFile);
  EXPECT_EQ(a.status, 0) << a.err;
  // The runner's contract holds: the cut line is an error that stops the run, after every line
  // before it has run.
  EXPECT_EQ(b.status, 2) << b.err;
  // The one extra line is the error. Everything before it must be equal, which needs the simulator
  // to print the same trace each time for the same commands.
  ASSERT_EQ(b.out.size(), a.out.size() + 1);
  EXPECT_TRUE(std::equal(a.out.begin(), a.out.end(), b.out.begin()));
  EXPECT_EQ(b.out.back().rfind("error ", 0), 0u) << b.out.back();
  // The won stage before the cut was replayed.
  bool story = false;
  for (const std::string& line : b.out) story = story || line.find(" show Form6") != std::string::npos;
  EXPECT_TRUE(story);
  // A cut line that still parses runs like any other.
  writeText(cutFile, before + "wait 1");
  EXPECT_EQ(replay(cutFile).status, 0);
}

}  // namespace
}  // namespace omok

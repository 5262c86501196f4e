/*
 * Reads a score file into timed notes for each part. Header, parts and sections are gathered line
 * by line, while note lines stay as text until the whole file is read. Then the form is walked:
 * each section it names has its lines parsed into events counted in ticks, and these are repeated
 * to fill the section and placed on the timeline in seconds. One random state runs through all
 * placing, so the same score and seed give the same notes, while a changed order of parts or
 * events changes their small variations.
 */
#include "Tool/Score.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

namespace {
// A quarter is 384 ticks and a 64th 24; dotted, the 64th is 36, and as a triplet 16.
constexpr int kTicks = 1536; // per whole note: 64ths, their dots and triplets are whole ticks
// Index 0 is a real event, so "no tie" needs a value that no index reaches.
constexpr size_t kNoTie = SIZE_MAX;

struct Event {
    int tick = 0, length = 0; // from the start of its line
    std::vector<double> pitches; // empty for a drum hit
    double velocity = 1;
    bool shortNote = false;
};

struct NoteLine {
    int line;
    std::string body; // the text after the part's name
};

// The lines are parsed each time the form reaches the section; a section the form never names is
// not parsed at all.
struct Section {
    std::string name;
    int bars = 0;
    int line = 0;
    std::map<std::string, std::vector<NoteLine>> lines; // by part
};

struct PartDef {
    ScorePart part;
    bool drum = false;
    double transpose = 0;
    std::string arp; // empty, up, down or updown
    int arpStep = 0; // ticks
    double pan = 0, wide = 0;
};

class Reader {
public:
    // The instruments are held by reference and must outlive the reader.
    Reader(std::string shown, const Instruments& instruments) : shown_(std::move(shown)), instruments_(instruments) {}

    // Being noreturn, it may end a function that owes a value, as in FindSection.
    [[noreturn]] void Fail(int line, const std::string& message) const { Manifest_Fail(shown_, line, message); }

    void Header(const ManifestRecord& r, Score& score) {
        score.tempo = r.Real("tempo", 0);
        // A missing tempo reads as 0 and is refused here. Written as a negated range, the test
        // refuses NaN too.
        if (!(score.tempo >= 30 && score.tempo <= 300)) r.Fail("tempo lies outside 30 to 300");
        const std::pair<int, int> meter = Fraction(r, r.Text("meter", "4/4"));
        score.beats = meter.first, score.beatUnit = meter.second;
        if (score.beats < 1 || score.beats > 16 || (score.beatUnit != 4 && score.beatUnit != 8 && score.beatUnit != 2))
            r.Fail("meter is beats/2, beats/4 or beats/8");
        // 4/4 gives bars of 1536 ticks and beats of 384; 6/8 gives 1152 and 192. Both divisions
        // are exact for the units allowed above.
        barTicks_ = kTicks * score.beats / score.beatUnit;
        beatTicks_ = kTicks / score.beatUnit;
        // The names can't be looked up yet, as the sections follow the header. The line is kept so
        // that Finish can report an unknown name where the form was written.
        form_ = r.List("form");
        if (form_.empty()) r.Fail("a score needs its form (the sections in order)");
        formLine_ = r.Line();
        score.loop = r.Int("once", 0) == 0;
        score.channels = score.loop ? 2 : 1;
        score.tail = r.Real("tail", 0);
        if (score.loop && score.tail != 0) r.Fail("a loop has no tail: its notes ring into its start");
        if (!(score.tail >= 0 && score.tail <= 10)) r.Fail("tail lies outside 0 to 10 s");
        score.loudness = r.Real("loudness", score.loudness);
        score.room = r.Real("room", score.room);
        score.damp = r.Real("damp", score.damp);
        if (!(score.room >= 0 && score.room <= 1 && score.damp >= 0 && score.damp <= 1))
            r.Fail("room and damp lie between 0 and 1");
        if (r.Has("echo")) {
            const std::pair<int, int> echo = Fraction(r, r.Text("echo"));
            // A whole note lasts 4 * 60 / tempo seconds, so 3/16 at tempo 120 is 2 * 3 / 16 =
            // 0.375 s.
            score.echoDelay = 4 * 60.0 / score.tempo * echo.first / echo.second;
        }
        score.echoFeedback = r.Real("feedback", score.echoFeedback);
        if (!(score.echoFeedback >= 0 && score.echoFeedback < 0.9)) r.Fail("feedback lies between 0 and 0.9");
        r.Text("key", ""); // the key centre, for the reader
    }

    void Part(const ManifestRecord& r) {
        PartDef def;
        def.part.name = r.Text("name");
        def.part.patch = Synth_Patch(r, instruments_.Find(r, r.Text("instrument")));
        Sends(r, def.part, 0); // the part's gain is its patch's
        def.pan = def.part.patch.pan;
        def.wide = r.Real("wide", 0);
        if (!(def.wide >= 0 && def.wide <= 1)) r.Fail("wide lies between 0 and 1");
        def.transpose = r.Real("transpose", 0);
        def.arp = r.Text("arp", "");
        if (!def.arp.empty()) {
            if (def.arp != "up" && def.arp != "down" && def.arp != "updown") r.Fail("arp is up, down or updown");
            const int rate = r.Int("rate", 16);
            // A rate that divides the whole note keeps arpStep a positive whole number, which the
            // stepping loop in Place needs to end: 16 gives 96 ticks, 12 gives 128.
            if (rate <= 0 || kTicks % rate) r.Fail("rate divides a whole note (4, 8, 12, 16, 24, 32)");
            def.arpStep = kTicks / rate;
        }
        Add(r, std::move(def));
    }

    // Makes one part for each drum of the instruments, so that a note line can name a drum like
    // any part. Both gains are in decibels and add up: gain=-6 with snare=-3 plays the snare at -9
    // dB, a level of about 0.35. A part that already has a drum's name makes this fail.
    void Drums(const ManifestRecord& r) {
        const double gain = r.Real("gain", 0);
        for (const auto& [name, patch] : instruments_.drums) {
            PartDef def;
            def.drum = true;
            def.part.name = name;
            def.part.patch = patch;
            def.pan = patch.pan;
            Sends(r, def.part, gain + r.Real(name, 0));
            Add(r, std::move(def));
        }
    }

    void StartSection(const ManifestRecord& r) {
        Section section;
        section.name = r.Text("name");
        section.bars = r.Int("bars");
        section.line = r.Line();
        if (section.bars < 1 || section.bars > 256) r.Fail("a section has 1 to 256 bars");
        // Copies the lines, including those the other section inherited itself. Only sections
        // already read are found, so none can inherit from itself or from a later one.
        if (r.Has("from")) section.lines = FindSection(r.Line(), r.Text("from")).lines;
        for (const Section& s : sections_)
            if (s.name == section.name) r.Fail("a second section named " + section.name);
        sections_.push_back(std::move(section));
        // No part has lines of its own in the new section yet; Line relies on this to tell
        // inherited lines from given ones.
        fresh_.clear();
    }

    void Line(int line, const std::string& part, const std::string& body) {
        if (sections_.empty()) Fail(line, "a note line before the first section");
        if (!parts_.count(part)) Fail(line, "no part or drum is named \"" + part + "\"");
        std::vector<NoteLine>& lines = sections_.back().lines[part];
        // Only a part's first line in a section clears. If B comes from A and gives two lead
        // lines, B's lead is just those two, while its kick is still A's.
        if (fresh_.insert(part).second) lines.clear(); // lines given here replace the inherited ones
        lines.push_back({line, body});
    }

    // Call it once, after the last line: it moves the parts out of the reader.
    void Finish(Score& score, uint32_t seed) {
        // Bar ticks are 0 until Header has run, which also catches a file without any records.
        if (barTicks_ == 0) Fail(1, "a score starts with its score record");
        const double secondsPerTick = 4 * 60.0 / score.tempo / kTicks;
        int start = 0;
        uint32_t random = seed;
        for (const std::string& name : form_) {
            const Section& section = FindSection(formLine_, name);
            // The map visits parts by name, and this order decides which random numbers each note
            // gets.
            for (auto& [partName, def] : parts_) {
                const auto lines = section.lines.find(partName);
                if (lines == section.lines.end()) continue;
                const std::vector<Event> events = Parse(def, lines->second, section);
                const int length = LineTicks(lines->second);
                // A two-bar line in an eight-bar section is placed four times; three bars would be
                // refused by Parse, as they don't divide eight.
                for (int at = 0; at < section.bars * barTicks_; at += length)
                    for (const Event& e : events) Place(def, e, start + at, secondsPerTick, random);
            }
            // Moves on by the full section even for parts without lines in it, which are silent
            // there.
            start += section.bars * barTicks_;
            score.bars += section.bars;
        }
        const double seconds = start * secondsPerTick;
        // The tail is 0 for a loop, so its length is that of the form: four 4/4 bars at tempo 120
        // give 8 seconds of samples.
        score.frames = static_cast<size_t>(std::llround((seconds + score.tail) * kSampleRate));
        for (auto& [name, def] : parts_)
            if (!def.part.notes.empty()) score.parts.push_back(std::move(def.part));
        // The map held the parts by name; this restores the order in which they were declared.
        // Parts without notes have been dropped.
        std::sort(score.parts.begin(), score.parts.end(),
                  [&](const ScorePart& a, const ScorePart& b) { return order_[a.name] < order_[b.name]; });
    }

private:
    // Takes digits, one slash and digits, both numbers above 0: "3/8" gives {3, 8}, while "3/",
    // "3/8/2" and "0/4" fail.
    std::pair<int, int> Fraction(const ManifestRecord& r, const std::string& text) const {
        const size_t slash = text.find('/');
        if (slash != std::string::npos && slash > 0 && text.find_first_not_of("0123456789/") == std::string::npos &&
            slash + 1 < text.size() && text.find('/', slash + 1) == std::string::npos) {
            const int a = std::stoi(text.substr(0, slash)), b = std::stoi(text.substr(slash + 1));
            if (a > 0 && b > 0) return {a, b};
        }
        r.Fail("\"" + text + "\" is not a fraction a/b");
    }

    static void Sends(const ManifestRecord& r, ScorePart& part, double gain) {
        // Decibels to an amplitude factor: 0 gives 1, and -6 gives about 0.5.
        part.level = std::pow(10.0, gain / 20);
        part.reverb = r.Real("reverb", 0);
        part.echo = r.Real("echo", 0);
        if (!(part.reverb >= 0 && part.reverb <= 2 && part.echo >= 0 && part.echo <= 2))
            r.Fail("the reverb and echo sends lie between 0 and 2");
    }

    void Add(const ManifestRecord& r, PartDef def) {
        // The name is copied first, because def is moved from on the next line.
        const std::string name = def.part.name;
        if (!parts_.emplace(name, std::move(def)).second) r.Fail("a second part named " + name);
        // The right side is evaluated first, so the first part gets 0.
        order_[name] = static_cast<int>(order_.size());
    }

    // The reference lasts only until the next section is added. StartSection copies from it at
    // once, and Finish runs when no more are added.
    const Section& FindSection(int line, const std::string& name) const {
        for (const Section& s : sections_)
            if (s.name == name) return s;
        Fail(line, "no section named \"" + name + "\" comes before");
    }

    // The bars of a part's lines, checked, as one list of events.
    std::vector<Event> Parse(const PartDef& def, const std::vector<NoteLine>& lines, const Section& section) const {
        // Ticks and bar numbers run on across all lines of the part, so two lines of two bars make
        // one passage of four.
        std::vector<Event> events;
        std::vector<Event> previousBar;
        size_t tie = kNoTie; // the event a "~" holds open
        int tick = 0, bar = 0;
        // A quarter until the first length is given. It is kept outside the bar loop, so a length
        // carries on into later bars and lines.
        int length = kTicks / 4;
        for (const NoteLine& line : lines) {
            std::vector<std::string> bars;
            size_t from = 0;
            // "| a | b |" splits into a blank piece, " a ", " b " and another blank piece. The
            // outer two must be blank, and the bars are the pieces between.
            for (size_t cut; (cut = line.body.find('|', from)) != std::string::npos; from = cut + 1)
                bars.push_back(line.body.substr(from, cut - from));
            bars.push_back(line.body.substr(from));
            if (!bars.front().empty() && bars.front().find_first_not_of(' ') != std::string::npos)
                Fail(line.line, "a note line starts with |");
            if (bars.back().find_first_not_of(' ') != std::string::npos) Fail(line.line, "a note line ends with |");
            for (size_t b = 1; b + 1 < bars.size(); ++b) {
                ++bar;
                const std::string& text = bars[b];
                std::vector<Event> these;
                // This also keeps DrumBar from dividing by zero steps.
                if (text.find_first_not_of(' ') == std::string::npos) Fail(line.line, "bar " + std::to_string(bar) + " is empty");
                if (text.find_first_not_of(' ') == text.find_last_not_of(' ') && text[text.find_first_not_of(' ')] == '%') {
                    if (bar == 1 || tie != kNoTie) Fail(line.line, "% repeats the bar before, and no tie may run into it");
                    these = previousBar;
                    // The copy becomes previousBar in its turn, so repeated % signs keep moving
                    // on: in 4/4 an event at tick 384 returns at 1920, then at 3456.
                    for (Event& e : these) e.tick += barTicks_;
                } else if (def.drum) {
                    these = DrumBar(line.line, bar, text, tick);
                } else {
                    these = NoteBar(line.line, bar, text, tick, length, events, tie);
                }
                previousBar = these;
                // Appended in order and after NoteBar returns, which makes the index that NoteBar
                // stored in tie point at the right event.
                events.insert(events.end(), these.begin(), these.end());
                tick += barTicks_;
            }
        }
        // A tie can't reach into the repeat of the line or into the next section.
        if (tie != kNoTie) Fail(lines.back().line, "a tie runs past the end of the line");
        const int lineBars = bar;
        if (section.bars % lineBars)
            Fail(lines.front().line, def.part.name + " has " + std::to_string(lineBars) + " bars in section " +
                                         section.name + ": they do not fill its " + std::to_string(section.bars));
        return events;
    }

    // Counts bars as Parse does, one fewer than the bar signs: "| a | b |" has three signs and two
    // bars.
    int LineTicks(const std::vector<NoteLine>& lines) const {
        int bars = 0;
        for (const NoteLine& line : lines) bars += static_cast<int>(std::count(line.body.begin(), line.body.end(), '|')) - 1;
        return bars * barTicks_;
    }

    // Spaces are dropped, so steps may be grouped freely. In 4/4, 16 steps last 96 ticks each and
    // 12 last 128; 7 are refused, since 1536 / 7 leaves a rest. A hit lasts one step and has no
    // pitches.
    std::vector<Event> DrumBar(int line, int bar, const std::string& text, int tick) const {
        std::string steps;
        for (const char c : text)
            if (c != ' ') steps += c;
        if (barTicks_ % static_cast<int>(steps.size()))
            Fail(line, "bar " + std::to_string(bar) + " has " + std::to_string(steps.size()) +
                           " steps: they do not divide its meter");
        const int step = barTicks_ / static_cast<int>(steps.size());
        std::vector<Event> events;
        for (size_t i = 0; i < steps.size(); ++i) {
            const char c = steps[i];
            if (c == '.' || c == '-') continue;
            if (c != 'x' && c != 'X' && c != 'o') Fail(line, std::string("a drum step is x, X, o or ., not ") + c);
            events.push_back({tick + static_cast<int>(i) * step, step, {}, c == 'X' ? 1.3 : c == 'o' ? 0.5 : 1.0});
        }
        return events;
    }

    // Reads one bar as a run of items: a pitch, chord or rest, then an optional length, then marks
    // up to the next space. Besides returning the bar's new events, it updates length and tie for
    // the following bar and may lengthen an event in before.
    std::vector<Event> NoteBar(int line, int bar, const std::string& text, int tick, int& length,
                               std::vector<Event>& before, size_t& tie) const {
        std::vector<Event> events;
        const int barStart = tick;
        size_t i = 0;
        const auto fail = [&](const std::string& message) { Fail(line, "bar " + std::to_string(bar) + ": " + message); };
        // Stands in for a record, so that Synth_Pitch has the file, line and bar at hand.
        const ManifestRecord where(shown_, line, "bar " + std::to_string(bar));
        while (true) {
            while (i < text.size() && text[i] == ' ') ++i;
            if (i >= text.size()) break;
            std::vector<double> pitches;
            bool rest = false;
            // Takes the text up to a space, a closing bracket, a slash or a mark, and leaves i on
            // that character.
            const auto word = [&] {
                const size_t start = i;
                while (i < text.size() && text[i] != ' ' && text[i] != ']' && text[i] != '/' && text[i] != '~' &&
                       text[i] != '!' && text[i] != '?' && text[i] != '\'')
                    ++i;
                return text.substr(start, i - start);
            };
            if (text[i] == '[') {
                ++i;
                while (true) {
                    while (i < text.size() && text[i] == ' ') ++i;
                    if (i >= text.size()) fail("a chord's ] is missing");
                    if (text[i] == ']') break;
                    pitches.push_back(Synth_Pitch(where, word()));
                }
                ++i;
                if (pitches.empty()) fail("an empty chord");
            } else if (text[i] == 'r') {
                ++i, rest = true;
            } else {
                pitches.push_back(Synth_Pitch(where, word()));
            }
            if (i < text.size() && text[i] == '/') {
                ++i;
                const size_t start = i;
                while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
                const int den = start == i ? 0 : std::stoi(text.substr(start, i - start));
                if (den != 1 && den != 2 && den != 4 && den != 8 && den != 16 && den != 32 && den != 64)
                    fail("a length is /1, /2, /4, /8, /16, /32 or /64");
                // This overwrites the carried length, dot and triplet included, and a rest's
                // length carries on as well. "E4/4." gives 384 * 3 / 2 = 576 ticks, and "D4/8t"
                // gives 192 * 2 / 3 = 128. The dot must come before the t.
                length = kTicks / den;
                if (i < text.size() && text[i] == '.') ++i, length = length * 3 / 2;
                if (i < text.size() && text[i] == 't') ++i, length = length * 2 / 3;
            }
            Event e{tick, length, pitches, 1, false};
            bool tied = false;
            // Marks may stand in any order; of "!" and "?", the later one wins.
            for (; i < text.size() && text[i] != ' '; ++i) {
                if (text[i] == '~') tied = true;
                else if (text[i] == '!') e.velocity = 1.3;
                else if (text[i] == '?') e.velocity = 0.6;
                else if (text[i] == '\'') e.shortNote = true;
                else fail(std::string("unexpected ") + text[i]);
            }
            if (rest && (tied || tie != kNoTie)) fail("a rest cannot be tied");
            // Advances before the tie and rest branches leave the loop, so that both still count
            // towards the bar's total. The event already holds its own start.
            tick += length;
            if (tie != kNoTie) {
                // Carry on the held note, wherever it began.
                Event& held = tie < before.size() ? before[tie] : events[tie - before.size()];
                // Chords are compared in written order, so [C4 E4] can't be tied into [E4 C4].
                if (held.pitches != pitches) fail("a tie joins notes of one pitch");
                // The second note adds only its length; its accent or short mark is dropped with
                // its own event. A "~" on it keeps the tie open for a third.
                held.length += length;
                if (!tied) tie = kNoTie;
                continue;
            }
            if (rest) continue;
            // Counts through before and then this bar's events: with 5 before and 1 here, the new
            // event is 6. An index stays valid when the vectors grow, unlike a pointer.
            if (tied) tie = before.size() + events.size();
            events.push_back(std::move(e));
        }
        // Totals must match exactly; three quarters in 4/4 are reported as 1152/1536.
        if (tick - barStart != barTicks_)
            fail("holds " + std::to_string(tick - barStart) + "/" + std::to_string(kTicks) +
                 " of a whole note; the meter needs " + std::to_string(barTicks_) + "/" + std::to_string(kTicks));
        return events;
    }

    // Puts an event on the timeline: arpeggiated, accented by where it falls in its bar, and
    // humanised a little (later by up to 2.5 ms, louder or softer by up to 4 %).
    void Place(PartDef& def, const Event& e, int at, double secondsPerTick, uint32_t& random) const {
        // A xorshift generator over the caller's state, giving values from 0 up to but not
        // including 1. A state of 0 would stay 0, so the variation needs a seed other than 0.
        const auto next = [&random] {
            random ^= random << 13, random ^= random >> 17, random ^= random << 5;
            return random / 4294967296.0;
        };
        const auto add = [&](int tick, int length, double midi, double velocity, double spread) {
            // Ticks count from the start of the form, and sections are whole bars, so the
            // remainder is the place in the bar.
            const int inBar = tick % barTicks_;
            // Pitched notes are strongest on the bar's first tick and weakest off the beat; drums
            // keep the level of their step.
            const double metric = def.drum ? 1.0 : inBar == 0 ? 1.06 : inBar % beatTicks_ == 0 ? 1.0 : 0.92;
            ScoreNote note;
            // Each note of a chord draws its own delay, so the notes don't start quite together.
            // Drums stay within 1.5 ms.
            note.start = tick * secondsPerTick + next() * (def.drum ? 0.0015 : 0.0025);
            note.held = length * secondsPerTick * (e.shortNote ? 0.45 : def.part.patch.gate);
            note.midi = midi + def.transpose;
            note.velocity = velocity * metric * (0.96 + 0.08 * next());
            note.pan = std::clamp(def.pan + def.wide * spread, -1.0, 1.0);
            def.part.notes.push_back(note);
        };
        if (def.drum) return add(at + e.tick, e.length, 0, e.velocity, 0);
        if (def.arp.empty()) {
            const size_t n = e.pitches.size();
            // Spreads the notes from -1 to 1 in written order: three give -1, 0 and 1. A single
            // note stays at the part's pan, which also avoids dividing by n - 1 = 0.
            for (size_t k = 0; k < n; ++k)
                add(at + e.tick, e.length, e.pitches[k], e.velocity, n > 1 ? 2.0 * k / (n - 1) - 1 : 0);
            return;
        }
        std::vector<double> order = e.pitches;
        std::sort(order.begin(), order.end());
        if (def.arp == "down") std::reverse(order.begin(), order.end());
        // Walks back down without the two end notes, so neither sounds twice in a row: C E G B
        // becomes C E G B G E. Chords of one or two notes gain nothing.
        if (def.arp == "updown")
            for (size_t k = order.size(); k-- > 2;) order.push_back(order[k - 1]);
        // The pattern starts anew with each event, and the last step is cut to fit: 288 ticks at a
        // step of 192 give 192 and 96. Even steps go left and odd ones right, as far as wide
        // allows.
        for (int t = 0, k = 0; t < e.length; t += def.arpStep, ++k)
            add(at + e.tick + t, std::min(def.arpStep, e.length - t), order[k % order.size()], e.velocity,
                k % 2 ? 1 : -1);
    }

    std::string shown_;
    const Instruments& instruments_;
    int barTicks_ = 0, beatTicks_ = 0;
    std::vector<std::string> form_;
    int formLine_ = 0;
    std::map<std::string, PartDef> parts_;
    std::map<std::string, int> order_;
    std::vector<Section> sections_;
    // Parts that already have lines of their own in the newest section.
    std::set<std::string> fresh_;
};
} // namespace

Score Score_Read(const std::string& path, const std::string& shownName, const Instruments& instruments, uint32_t seed) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ManifestError(shownName + ": cannot be read");
    Score score;
    score.file = shownName;
    Reader reader(shownName, instruments);
    std::string text;
    bool headed = false;
    for (int number = 1; std::getline(in, text); ++number) {
        const std::vector<std::string> tokens = Manifest_Tokens(text, shownName, number);
        if (tokens.empty()) continue;
        // A second token that starts with "|" marks a note line, whatever the first word is. Its
        // tokens are joined again with single spaces, which is enough because spacing carries no
        // meaning in a bar.
        if (tokens.size() > 1 && tokens[1][0] == '|') {
            std::string body;
            for (size_t t = 1; t < tokens.size(); ++t) body += " " + tokens[t];
            reader.Line(number, tokens[0], body);
            continue;
        }
        const ManifestRecord r = Manifest_Record(tokens, shownName, number);
        if (r.Name() == "score") {
            if (headed) r.Fail("a second score record");
            reader.Header(r, score), headed = true;
        } else if (!headed) {
            r.Fail("a score starts with its score record");
        } else if (r.Name() == "part") {
            reader.Part(r);
        } else if (r.Name() == "drums") {
            reader.Drums(r);
        } else if (r.Name() == "section") {
            reader.StartSection(r);
        } else {
            r.Fail("unknown record (score, part, drums, section or a note line)");
        }
        r.CheckAllUsed();
    }
    // Only now are all sections known, so the form can be resolved.
    reader.Finish(score, seed);
    return score;
}

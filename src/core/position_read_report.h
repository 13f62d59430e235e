// The report of an opened position file: the position holds it, the file's reader and the reading
// both add to it, so it stands below them both.
#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// What a finding takes for a load or text of the file that is not used at all.
constexpr const char* POSITION_LEFT_OUT = "weggelassen";

// What opening a position data file found. A file that could not be read, or was read with
// values that had to be replaced, is damaged: it is replaced by a save only after the user agreed,
// and a copy of it is kept beside it.
struct PositionReadReport {
    enum Outcome {
        NoFile,           // no file yet: a new position
        Read,             // read; the findings say what had to be replaced
        Unreadable,       // the file exists but cannot be read (permissions, a folder, ...)
        NotPositionData,  // empty, or the first line is no format version
    };
    // One value that was not taken as the file holds it (texts in UTF-8).
    struct Finding {
        std::string field;   // the field's name, or the names of a whole line's fields
        std::string found;   // what the file holds there ("fehlt" past its end)
        std::string taken;   // the value the position uses instead
        // Read as it stands but out of its range, or apart from what it derives from: the file was
        // read whole there, only the value was adjusted.
        bool adjusted = false;
        // The value this finding is about (its field's label where empty): a value replaced again is
        // named under the same key.
        std::string key = {};
        // The user confirmed the value the position holds instead (typed the field): a verdict may rest on it.
        bool confirmed = false;
        // The value the position held for the key when the reading ended, as held_value_text forms it (empty
        // where the key names no field): a value the window moves since is named as it stands then.
        std::string held = {};
        const std::string& value_key() const { return key.empty() ? field : key; }
    };
    Outcome outcome = NoFile;
    std::string reason;          // why an existing file could not be read
    int ended_after_line = 0;    // the file's last line when it ends before its last record
    int loads_kept = 0;          // the loads of the file that the reading kept (the others are left out)
    std::vector<Finding> findings;
    // The text of each field the file held as a number, by the field's name, so that a value the reading
    // replaces is named as the file wrote it ("+1.2e4", "1e7", "10000.50"), never in another form.
    struct FieldText {
        std::string field, text;
    };
    // The texts in the order read, each found by its field's name in one step (a file of 10,000 loads holds
    // 80,000): a field read twice is known by its last text, and forgetting the last texts brings back those
    // they hid.
    class FieldTexts {
    public:
        void push_back(FieldText t)
        {
            const auto at = last_.find(t.field);
            earlier_.push_back(at == last_.end() ? kNone : at->second);
            last_[t.field] = all_.size();
            all_.push_back(std::move(t));
        }
        std::size_t size() const { return all_.size(); }
        bool empty() const { return all_.empty(); }
        // Keeps the first n texts (more than are held: all of them).
        void resize(std::size_t n)
        {
            while (all_.size() > n) {
                const auto at = last_.find(all_.back().field);
                if (earlier_.back() == kNone) last_.erase(at);
                else at->second = earlier_.back();
                earlier_.pop_back();
                all_.pop_back();
            }
        }
        const FieldText& operator[](std::size_t i) const { return all_[i]; }
        std::vector<FieldText>::const_iterator begin() const { return all_.begin(); }
        std::vector<FieldText>::const_iterator end() const { return all_.end(); }
        const std::string* find(const std::string& field) const
        {
            const auto at = last_.find(field);
            return at == last_.end() ? nullptr : &all_[at->second].text;
        }

    private:
        static constexpr std::size_t kNone = std::size_t(-1);
        std::vector<FieldText> all_;
        std::vector<std::size_t> earlier_;                      // per text, the field's text before it
        std::unordered_map<std::string, std::size_t> last_;     // per field, its last text
    };
    FieldTexts texts;
    // The file's text of the field, or nullptr where the file held none as a number.
    const std::string* text_of(const std::string& field) const { return texts.find(field); }

    // Every line read and each finding a value adjusted to its range.
    bool read_whole() const
    {
        if (outcome != Read || ended_after_line > 0) return false;
        for (const Finding& f : findings)
            if (!f.adjusted) return false;
        return true;
    }

    // Names a value once: one named before keeps what the file held and takes this field's name and
    // the value now taken; a value back at what the file held is no longer named.
    void name(const Finding& f);
    // Names each value in turn as name() does, each found by its key in one step: a reading that replaced
    // a value in most of 10,000 loads names them all without a walk of the findings per value.
    void name_all(const std::vector<Finding>& named);
    // The user typed the value of this key: the replacement stays named until a save, but no longer
    // withholds a verdict. False where no finding names the key.
    bool confirm(const std::string& key);

    bool damaged() const
    {
        return outcome == Unreadable || outcome == NotPositionData || ended_after_line > 0 || !findings.empty();
    }
};

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class RegexError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A match ran past its limit: the pattern backtracks too much on this text.
class RegexMatchLimitError : public RegexError {
public:
    using RegexError::RegexError;
};

enum class RegexOptions : uint32_t {
    None = 0,
    IgnoreCase = 1u << 0,
    Multiline = 1u << 1,              // ^ and $ at line breaks
    Singleline = 1u << 2,             // . matches a line break
    IgnorePatternWhitespace = 1u << 3,
};
constexpr RegexOptions operator|(RegexOptions a, RegexOptions b)
{
    return static_cast<RegexOptions>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

// A compiled regular expression over PCRE2, always in UTF mode with Unicode
// properties (\p{L}, \p{Nd}, and \w, \d and case folding beyond ASCII).
// Positions and lengths are in bytes of the UTF-8 text. Matching is bounded by
// a match limit so a pattern from configuration cannot stall the caller.
// Matching is safe from several threads at once.
class Regex {
public:
    static constexpr uint32_t DefaultMatchLimit = 1'000'000;

    struct Group {
        bool success = false;
        size_t index = 0;
        size_t length = 0;
        std::string value;
    };

    struct Match {
        size_t index = 0;
        size_t length = 0;
        std::string value;
        std::vector<Group> groups; // groups[0] is the whole match
    };

    // Throws RegexError for a malformed pattern, with PCRE2's message and offset.
    explicit Regex(std::string_view pattern, RegexOptions options = RegexOptions::None,
                   uint32_t matchLimit = DefaultMatchLimit);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    // All matching calls throw RegexMatchLimitError when the limit is hit and
    // RegexError for text that is not valid UTF-8 or a start beyond the text.
    bool IsMatch(std::string_view text) const;
    std::optional<Match> Search(std::string_view text, size_t start = 0) const;
    std::vector<Match> Matches(std::string_view text) const;
    // Replaces every match. In the replacement $n, ${n} and ${name} insert a
    // group and $$ a dollar sign. Throws RegexError for a bad replacement.
    std::string Replace(std::string_view text, std::string_view replacement) const;

    // Number of a named group, or nothing if the pattern has no such name.
    std::optional<int> GroupNumber(std::string_view name) const;
    uint32_t GroupCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform

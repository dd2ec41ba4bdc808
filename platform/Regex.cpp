#include "platform/Regex.h"

#include <pcre2.h>

namespace platform {

namespace {

std::string ErrorText(int code)
{
    PCRE2_UCHAR buffer[256];
    if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0)
        return "error " + std::to_string(code);
    return reinterpret_cast<const char*>(buffer);
}

struct MatchData {
    pcre2_match_data* data;
    explicit MatchData(const pcre2_code* code) : data(pcre2_match_data_create_from_pattern(code, nullptr))
    {
        if (data == nullptr)
            throw RegexError("regex: out of memory");
    }
    ~MatchData() { pcre2_match_data_free(data); }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;
};

[[noreturn]] void ThrowMatchError(int rc)
{
    if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT)
        throw RegexMatchLimitError("regex: match limit exceeded (" + ErrorText(rc) + ")");
    throw RegexError("regex: match failed: " + ErrorText(rc));
}

} // namespace

struct Regex::Impl {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;

    ~Impl()
    {
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }

    // Runs one match; false when there is none.
    bool Run(std::string_view text, size_t start, uint32_t flags, pcre2_match_data* md) const
    {
        const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start, flags, md,
                                   context);
        if (rc == PCRE2_ERROR_NOMATCH)
            return false;
        if (rc < 0)
            ThrowMatchError(rc);
        return true;
    }

    Match Build(std::string_view text, pcre2_match_data* md) const
    {
        const uint32_t pairs = pcre2_get_ovector_count(md);
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
        uint32_t captures = 0;
        pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captures);
        Match m;
        for (uint32_t i = 0; i <= captures; ++i) {
            Group g;
            if (i < pairs && ov[2 * i] != PCRE2_UNSET) {
                g.success = true;
                g.index = ov[2 * i];
                // \K can put the start after the end; report such a match as empty.
                g.length = ov[2 * i + 1] > ov[2 * i] ? ov[2 * i + 1] - ov[2 * i] : 0;
                g.value = std::string(text.substr(g.index, g.length));
            }
            m.groups.push_back(std::move(g));
        }
        m.index = m.groups[0].index;
        m.length = m.groups[0].length;
        m.value = m.groups[0].value;
        return m;
    }
};

Regex::Regex(std::string_view pattern, RegexOptions options, uint32_t matchLimit) : impl_(std::make_unique<Impl>())
{
    uint32_t flags = PCRE2_UTF | PCRE2_UCP;
    const auto has = [&](RegexOptions o) { return (static_cast<uint32_t>(options) & static_cast<uint32_t>(o)) != 0; };
    if (has(RegexOptions::IgnoreCase))
        flags |= PCRE2_CASELESS;
    if (has(RegexOptions::Multiline))
        flags |= PCRE2_MULTILINE;
    if (has(RegexOptions::Singleline))
        flags |= PCRE2_DOTALL;
    if (has(RegexOptions::IgnorePatternWhitespace))
        flags |= PCRE2_EXTENDED;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    impl_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags, &errorCode,
                                &errorOffset, nullptr);
    if (impl_->code == nullptr)
        throw RegexError("regex: " + ErrorText(errorCode) + " at offset " + std::to_string(errorOffset) + " in '" +
                         std::string(pattern) + "'");
    impl_->context = pcre2_match_context_create(nullptr);
    if (impl_->context == nullptr)
        throw RegexError("regex: out of memory");
    pcre2_set_match_limit(impl_->context, matchLimit);
    // Bound the backtracking depth (and so the memory) by the same measure.
    pcre2_set_depth_limit(impl_->context, matchLimit);
    pcre2_set_heap_limit(impl_->context, 64 * 1024); // KiB
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::IsMatch(std::string_view text) const { return Search(text).has_value(); }

std::optional<Regex::Match> Regex::Search(std::string_view text, size_t start) const
{
    if (start > text.size())
        throw RegexError("regex: start beyond the end of the text");
    MatchData md(impl_->code);
    if (!impl_->Run(text, start, 0, md.data))
        return std::nullopt;
    return impl_->Build(text, md.data);
}

std::vector<Regex::Match> Regex::Matches(std::string_view text) const
{
    std::vector<Match> all;
    MatchData md(impl_->code);
    size_t start = 0;
    uint32_t flags = 0;
    while (start <= text.size()) {
        if (!impl_->Run(text, start, flags, md.data)) {
            if (flags == 0)
                break;
            // No non-empty match right here: step over one character and go on.
            flags = 0;
            ++start;
            while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
                ++start;
            continue;
        }
        Match m = impl_->Build(text, md.data);
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md.data);
        const size_t end = std::max<size_t>(ov[1], ov[0]);
        // After an empty match, first look for a non-empty one at the same place.
        flags = m.length == 0 ? (PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED) : 0;
        start = end;
        all.push_back(std::move(m));
    }
    return all;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const
{
    MatchData md(impl_->code);
    const uint32_t flags = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
    std::string out(text.size() + replacement.size() + 64, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        PCRE2_SIZE length = out.size();
        const int rc = pcre2_substitute(impl_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, flags,
                                        md.data, impl_->context, reinterpret_cast<PCRE2_SPTR>(replacement.data()),
                                        replacement.size(), reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
        if (rc >= 0) {
            out.resize(length);
            return out;
        }
        if (rc == PCRE2_ERROR_NOMEMORY && attempt == 0) {
            out.assign(length, '\0'); // length now holds the size needed
            continue;
        }
        ThrowMatchError(rc);
    }
    throw RegexError("regex: replacement did not fit");
}

std::optional<int> Regex::GroupNumber(std::string_view name) const
{
    const std::string key(name);
    const int n = pcre2_substring_number_from_name(impl_->code, reinterpret_cast<PCRE2_SPTR>(key.c_str()));
    if (n < 0)
        return std::nullopt;
    return n;
}

uint32_t Regex::GroupCount() const
{
    uint32_t captures = 0;
    pcre2_pattern_info(impl_->code, PCRE2_INFO_CAPTURECOUNT, &captures);
    return captures;
}

} // namespace platform

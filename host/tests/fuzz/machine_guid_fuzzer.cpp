// The machine identifier's read over a registry whose every answer the input
// chooses: failing codes, value types, values up to 1 MiB, values that grow
// between two queries, sizes reported too small. The read agrees with a
// reference written from the rule with ICU's own string and property
// functions, closes the opened key exactly once, and never queries with a
// buffer smaller than the registry last asked for.

#include "invariant.h"
#include "services/machine_identifier.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace vantaroks;
using namespace vantaroks::fuzzing;

namespace {

constexpr registry::Key opened_handle = 0x5150;
constexpr std::size_t largest_value = 1 << 20;
// Turns a read that would query for ever into a finding with its input kept.
constexpr int query_limit = 1000;

constexpr std::uint32_t value_types[] = {
    registry::reg_sz,
    registry::reg_expand_sz,
    registry::reg_multi_sz,
    registry::reg_none,
    registry::reg_binary,
    registry::reg_dword,
    registry::reg_qword,
};

// The value as the registry finally handed it over.
struct Delivered {
    std::uint32_t type = registry::reg_none;
    std::vector<std::uint8_t> data;
};

// Draws each answer from the fuzzer's input at the moment it is needed, and keeps a record of how
// the read went. The input is used up in call order, so the same bytes replay the same registry.
class ScriptedRegistry final : public registry::RegistryApi {
public:
    explicit ScriptedRegistry(FuzzedDataProvider& input) : m_input(input)
    {
        // The type is drawn before the value; swapping the two would give every saved input
        // another meaning.
        m_type = pick_type();
        m_value = some_bytes(pick_size());
    }

    // These three tell the fuzz target which outcome to expect. A scripted failure sets one of the
    // first two; `delivered` is set only by a query that succeeds.
    std::optional<registry::Status> open_failure;
    std::optional<registry::Status> query_failure;
    std::optional<Delivered> delivered;
    int closes = 0;
    int queries = 0;

    registry::Status open_key(registry::Key root, char16_t const* subkey, std::uint32_t options, std::uint32_t access,
        registry::Key& opened) override
    {
        require(root == registry::hkey_local_machine, "the key is opened under HKEY_LOCAL_MACHINE");
        require(std::u16string_view(subkey) == u"SOFTWARE\\Microsoft\\Cryptography", "the subkey's name");
        require(options == 0 && access == registry::key_read, "opened for reading, with no options");
        // Fails one time in eight. With its input used up the provider returns the low end of the
        // range, here 0, so an input too short to reach this point gives a failed open.
        if (m_input.ConsumeIntegralInRange(0, 7) == 0) {
            open_failure = failure_code();
            return *open_failure;
        }
        opened = opened_handle;
        return registry::error_success;
    }

    registry::Status query_value(registry::Key key, char16_t const* value_name, std::uint32_t& type,
        std::span<std::uint8_t> buffer, std::uint32_t& data_size) override
    {
        // closes == 0 also catches a query made after the key was closed.
        require(key == opened_handle && closes == 0, "the value is queried on the open key");
        require(std::u16string_view(value_name) == u"MachineGuid", "the value's name");
        require(data_size == buffer.size(), "the size passed in is the buffer's");
        // The bound starts at 0, so the first query may offer any size, even an empty buffer.
        require(buffer.size() >= m_least_size, "a query never offers less than the registry last asked for");
        require(++queries <= query_limit, "the read ends");
        // The check above makes this a raise or no change, so a later query may not offer less
        // than an earlier one did.
        m_least_size = buffer.size();

        // 0 and 5 to 7 give the plain answer, as does an input that has run out; from then on the
        // value no longer changes and the read can finish.
        switch (m_input.remaining_bytes() == 0 ? 0 : m_input.ConsumeIntegralInRange(0, 7)) {
        case 1:
            query_failure = failure_code();
            return *query_failure;
        case 2: {
            // Another program writes a longer value between two queries.
            std::size_t const more = std::min(largest_value - m_value.size(), pick_size());
            std::vector<std::uint8_t> const added = some_bytes(more);
            m_value.insert(m_value.end(), added.begin(), added.end());
            break;
        }
        // The type changes between queries too, so the read has to go by the type that came with
        // the delivered bytes, not by an earlier one.
        case 3:
            m_type = pick_type();
            break;
        case 4:
            // Applies only while the value does not fit; otherwise the plain answer follows. With
            // 5000 bytes against a buffer of 4096, a reported size of 100 leaves the bound at
            // 4096, while 4500 raises it to 4500.
            if (m_value.size() > buffer.size()) {
                // Too small a size: the read must still grow its buffer.
                type = m_type;
                data_size = m_input.ConsumeIntegralInRange<std::uint32_t>(0, static_cast<std::uint32_t>(m_value.size()));
                m_least_size = std::max<std::size_t>(m_least_size, data_size);
                return registry::error_more_data;
            }
            break;
        default:
            break;
        }
        type = m_type;
        data_size = static_cast<std::uint32_t>(m_value.size());
        if (m_value.size() > buffer.size()) {
            m_least_size = m_value.size();
            return registry::error_more_data;
        }
        std::copy(m_value.begin(), m_value.end(), buffer.begin());
        // Type and bytes are copied together from this one answer, so the reference judges exactly
        // what the read received.
        delivered = Delivered { m_type, m_value };
        return registry::error_success;
    }

    registry::Status close_key(registry::Key key) override
    {
        require(key == opened_handle, "only the opened key is closed");
        ++closes;
        return registry::error_success;
    }

private:
    registry::Status failure_code()
    {
        auto const code = m_input.ConsumeIntegral<registry::Status>();
        // Neither of these two codes is a failure: one means success, the other asks for a bigger
        // buffer. Both are replaced, so the code recorded is one the read must pass on.
        return code == registry::error_success || code == registry::error_more_data ? registry::error_file_not_found
                                                                                    : code;
    }

    std::uint32_t pick_type()
    {
        // One time in sixteen the type is any 32-bit number, which reaches types outside the
        // table.
        if (m_input.ConsumeIntegralInRange(0, 15) == 0)
            return m_input.ConsumeIntegral<std::uint32_t>();
        return m_input.PickValueInArray(value_types);
    }

    // Mostly short, now and then up to a mebibyte.
    std::size_t pick_size()
    {
        // Large values are kept to one time in 64, so most runs stay quick.
        if (m_input.ConsumeIntegralInRange(0, 63) == 0)
            return m_input.ConsumeIntegralInRange<std::size_t>(0, largest_value);
        return m_input.ConsumeIntegralInRange<std::size_t>(0, 4200);
    }

    // Input bytes, repeated to the size when the input runs short.
    std::vector<std::uint8_t> some_bytes(std::size_t size)
    {
        // At most 96 bytes are drawn even for a large value, which leaves input for later answers.
        // The pattern 1 2 3 stretched to seven bytes gives 1 2 3 1 2 3 1. An empty draw needs the
        // fallback, or the modulo below would divide by zero.
        std::vector<std::uint8_t> pattern = m_input.ConsumeBytes<std::uint8_t>(std::min<std::size_t>(size, 96));
        if (pattern.empty())
            pattern = { 0x41, 0x00 };
        std::vector<std::uint8_t> bytes(size);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = pattern[i % pattern.size()];
        return bytes;
    }

    FuzzedDataProvider& m_input;
    std::uint32_t m_type;
    std::vector<std::uint8_t> m_value;
    std::size_t m_least_size = 0;
};

// The rule, step by step, with ICU doing the decoding and the white space.
std::string reference_text(Delivered const& value)
{
    // Halving drops an odd last byte: five bytes give two units.
    std::u16string units(value.data.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(value.data[2 * i] | value.data[2 * i + 1] << 8);
    icu::UnicodeString text(units.data(), static_cast<std::int32_t>(units.size()));
    // Only NULs at the very end go, and before the white space does. In a reg_sz value `a`, NUL,
    // space, the NUL is not last, so it stays while the space is trimmed later.
    while (!text.isEmpty() && text.charAt(text.length() - 1) == 0)
        text.truncate(text.length() - 1);
    // NULs left inside a multi-string separate its entries: `a`, NUL, `b`, NUL, NUL was cut to
    // `a`, NUL, `b` above and becomes two lines here. In the other text types an inner NUL stays.
    if (value.type == registry::reg_multi_sz)
        for (std::int32_t i = 0; i < text.length(); ++i)
            if (text.charAt(i) == 0)
                text.setCharAt(i, u'\n');
    // Every White_Space character lies in the Basic Multilingual Plane.
    std::int32_t start = 0;
    // start < end stops both loops on a text that is all white space, which then gives an empty
    // string.
    std::int32_t end = text.length();
    while (start < end && u_isUWhiteSpace(text.charAt(start)))
        ++start;
    while (end > start && u_isUWhiteSpace(text.charAt(end - 1)))
        --end;
    // ICU writes an unpaired surrogate as U+FFFD, so the result is valid UTF-8 even for arbitrary
    // bytes.
    std::string utf8;
    text.tempSubStringBetween(start, end).toUTF8String(utf8);
    return utf8;
}

bool is_text(std::uint32_t type)
{
    return type == registry::reg_sz || type == registry::reg_expand_sz || type == registry::reg_multi_sz;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    ScriptedRegistry registry(input);
    // The read runs to its end first; the registry's record then says which outcome was due,
    // tested in the order open, query, type, text.
    Result<std::string> const read = read_machine_identifier(registry);

    if (registry.open_failure) {
        require(!read && read.error().code == *registry.open_failure, "an open that fails is the read's failure");
        require(registry.queries == 0 && registry.closes == 0, "a key that did not open is neither queried nor closed");
        return 0;
    }
    // Tested before the query's failure, so it holds on that path as well: a failed query must
    // still close the key.
    require(registry.closes == 1, "the opened key is closed exactly once");
    if (registry.query_failure) {
        require(!read && read.error().code == *registry.query_failure, "a query that fails is the read's failure");
        return 0;
    }
    // With no scripted failure, the read may not give up on its own; it has to query until the
    // value fits.
    require(registry.delivered.has_value(), "the read ends with the value delivered");
    if (!is_text(registry.delivered->type)) {
        require(!read && read.error().code == registry::error_bad_file_type, "a value that is not text fails with 222");
        return 0;
    }
    // An empty value, or one of only NULs and white space, still counts as read and must give an
    // empty string rather than an error.
    require(read.has_value(), "a text value is read");
    require(*read == reference_text(*registry.delivered), "the text agrees with the reference");
    return 0;
}

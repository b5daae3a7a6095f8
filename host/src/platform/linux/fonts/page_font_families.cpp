#include "fonts/page_font_families.h"

#include "fonts/font_stack_manifest.h"
#include "text/ascii_case.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_set>

namespace vantaroks::linux_shell {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;

auto const* as_fc(char const* text) { return reinterpret_cast<FcChar8 const*>(text); }

bool is_ascii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Every family name of every font fontconfig matches against under `config`,
// for comparing as fontconfig compares ignoring case: ASCII names by their
// lowered form, the others (whose folding may meet an ASCII name) one by one.
class InstalledFamilies {
public:
    explicit InstalledFamilies(FcConfig* config)
    {
        for (auto const set_name : { FcSetSystem, FcSetApplication }) {
            FcFontSet const* const set = FcConfigGetFonts(config, set_name);
            if (set == nullptr)
                continue;
            for (int font = 0; font < set->nfont; ++font) {
                FcChar8* name = nullptr;
                for (int id = 0; FcPatternGetString(set->fonts[font], FC_FAMILY, id, &name) == FcResultMatch; ++id) {
                    std::string_view const text(reinterpret_cast<char const*>(name));
                    if (is_ascii(text))
                        m_ascii.insert(ascii_lowered(text));
                    else
                        m_other.push_back(name);
                }
            }
        }
    }

    [[nodiscard]] bool contains(std::string const& family) const
    {
        if (is_ascii(family) && m_ascii.contains(ascii_lowered(family)))
            return true;
        auto const* const name = reinterpret_cast<FcChar8 const*>(family.c_str());
        if (std::any_of(m_other.begin(), m_other.end(), [&](auto const* other) { return FcStrCmpIgnoreCase(other, name) == 0; }))
            return true;
        if (is_ascii(family))
            return false;
        return std::any_of(m_ascii.begin(), m_ascii.end(),
            [&](std::string const& other) { return FcStrCmpIgnoreCase(as_fc(other.c_str()), name) == 0; });
    }

private:
    std::unordered_set<std::string> m_ascii;
    std::vector<FcChar8 const*> m_other;
};

// The styles the engine can ask for, as its font manager writes them into the
// pattern (Skia's fontconfig manager: CSS weights 100-900 mapped onto
// fontconfig's scale, upright, italic or oblique, every width). A pattern
// with all of them at once lets a substitution rule that tests a style fire
// whichever style it tests for; the plain one lets a rule fire that needs
// one value only.
// Constants with nothing to destroy: the reading may still run on its
// worker thread while the program ends, when exit() would destroy a static
// with a destructor under it.
struct Style {
    std::span<int const> weights;
    std::span<int const> widths;
    std::span<int const> slants;
};

constexpr std::array plain_weight { FC_WEIGHT_REGULAR };
constexpr std::array plain_width { FC_WIDTH_NORMAL };
constexpr std::array plain_slant { FC_SLANT_ROMAN };
constexpr std::array every_weight { FC_WEIGHT_THIN, FC_WEIGHT_EXTRALIGHT, FC_WEIGHT_LIGHT, FC_WEIGHT_REGULAR,
    FC_WEIGHT_MEDIUM, FC_WEIGHT_DEMIBOLD, FC_WEIGHT_BOLD, FC_WEIGHT_EXTRABOLD, FC_WEIGHT_BLACK };
constexpr std::array every_width { FC_WIDTH_ULTRACONDENSED, FC_WIDTH_EXTRACONDENSED, FC_WIDTH_CONDENSED,
    FC_WIDTH_SEMICONDENSED, FC_WIDTH_NORMAL, FC_WIDTH_SEMIEXPANDED, FC_WIDTH_EXPANDED, FC_WIDTH_EXTRAEXPANDED,
    FC_WIDTH_ULTRAEXPANDED };
constexpr std::array every_slant { FC_SLANT_ROMAN, FC_SLANT_ITALIC, FC_SLANT_OBLIQUE };

constexpr std::array<Style, 2> styles_asked_for {
    Style { plain_weight, plain_width, plain_slant },
    Style { every_weight, every_width, every_slant },
};

// The families the engine accepts a match from when it asks for `family`:
// after the configuration's substitution, every family up to the last one
// bound strongly (the family asked for is; aliases may be), or all of them
// when none is. This is what the engine's font manager keeps (it finds the
// binding by matching tricks where fontconfig's API now tells it), and it
// takes the match only when one of the match's families is among these.
std::vector<std::string> accepted_families(FcConfig* config, std::string const& family, Style const& style)
{
    PatternPtr const pattern { FcPatternCreate() };
    FcPatternAddString(pattern.get(), FC_FAMILY, as_fc(family.c_str()));
    for (int const weight : style.weights)
        FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
    for (int const width : style.widths)
        FcPatternAddInteger(pattern.get(), FC_WIDTH, width);
    for (int const slant : style.slants)
        FcPatternAddInteger(pattern.get(), FC_SLANT, slant);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    std::vector<std::string> families;
    std::optional<std::size_t> last_strong;
    FcValue value {};
    FcValueBinding binding {};
    for (int id = 0; FcPatternGetWithBinding(pattern.get(), FC_FAMILY, id, &value, &binding) == FcResultMatch; ++id) {
        if (value.type != FcTypeString)
            continue;
        families.emplace_back(reinterpret_cast<char const*>(value.u.s));
        if (binding == FcValueBindingStrong)
            last_strong = families.size() - 1;
    }
    if (last_strong)
        families.resize(*last_strong + 1);
    return families;
}

// Whether any installed font could be the engine's match for `family`: one of
// its families is among those accepted, compared as the engine compares them.
// A font that could be is enough: that fontconfig would also rank it first is
// left to the engine, so that nothing the engine finds is ever left out.
bool could_be_found(FcConfig* config, InstalledFamilies const& installed, std::string const& family)
{
    for (auto const& style : styles_asked_for)
        for (auto const& accepted : accepted_families(config, family, style))
            if (installed.contains(accepted))
                return true;
    return false;
}

// The engine's second try when a family is not found (WebCore's font cache;
// it compares the names ASCII-case-insensitively).
std::optional<std::string> alternate_name(std::string const& family)
{
    static constexpr std::array<std::array<std::string_view, 2>, 6> alternates { {
        { "arial", "Helvetica" },
        { "helvetica", "Arial" },
        { "times", "Times New Roman" },
        { "times new roman", "Times" },
        { "courier", "Courier New" },
        { "courier new", "Courier" },
    } };
    auto const lowered = ascii_lowered(family);
    for (auto const& [name, alternate] : alternates)
        if (lowered == name)
            return std::string(alternate);
    return std::nullopt;
}

} // namespace

std::set<std::string> absent_font_families(
    FcConfig* config, std::vector<std::string> const& names, std::stop_token const& stop)
{
    InstalledFamilies const installed(config);
    std::set<std::string> absent;
    for (auto const& name : names) {
        // Each name costs fontconfig's substitution a few times over: the
        // one unit of work a cancelled reading finishes.
        if (stop.stop_requested())
            break;
        if (could_be_found(config, installed, name))
            continue;
        if (auto const alternate = alternate_name(name); alternate && could_be_found(config, installed, *alternate))
            continue;
        absent.insert(name);
    }
    return absent;
}

bool engine_resolves_system_family(std::string_view family, EngineVersion version)
{
    // WebKitGTK 2.50 (what Debian 12 and 13 ship as of this writing) looks
    // system-ui and ui-sans-serif up as family names, which no font carries:
    // measured here, a stack that starts with them renders as if they were
    // absent. The engine's source after that series maps both to the
    // desktop's interface font (its font cache's isSystemUIFamilyFont).
    // Keeping a family is never wrong, only slower, so every release after
    // the 2.50 series keeps them, and a routine update that brings one shows
    // the page in the font that engine chooses for it.
    bool const resolves_them = version.major > 2 || (version.major == 2 && version.minor > 50);
    // Keywords, in any case: `System-UI` is system-ui.
    auto const keyword = ascii_lowered(family);
    return resolves_them && (keyword == "system-ui" || keyword == "ui-sans-serif");
}

std::string sans_serif_family(FcConfig* config)
{
    PatternPtr const pattern { FcPatternCreate() };
    FcPatternAddString(pattern.get(), FC_FAMILY, as_fc("sans-serif"));
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr const match { FcFontMatch(config, pattern.get(), &result) };
    FcChar8* family = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch)
        return {};
    return reinterpret_cast<char const*>(family);
}

PageFonts read_page_fonts(
    FcConfig* config, std::vector<FontStack> const& stacks, EngineVersion version, std::stop_token const& stop)
{
    auto const resolved = [&](StackFamily const& family) {
        return family.kind == FamilyKind::system && engine_resolves_system_family(family.name, version);
    };
    std::vector<std::string> names;
    for (auto const& stack : stacks)
        for (auto const& family : stack.families)
            if ((family.kind == FamilyKind::named || family.kind == FamilyKind::system) && !resolved(family))
                names.push_back(family.name);
    auto const absent = absent_font_families(config, names, stop);
    if (stop.stop_requested())
        return {};
    return {
        font_stack_sheet(stacks, [&](StackFamily const& family) { return resolved(family) || !absent.contains(family.name); }),
        sans_serif_family(config),
    };
}

// Shared by the reading's owner on the UI thread and the worker thread; the
// owner may stop waiting for the worker, which then finishes alone.
struct PageFontReading::State {
    WebKitWebView* view;
    EngineVersion version;
    std::stop_source stop;
    PageFonts fonts;

    std::mutex mutex;
    std::condition_variable left_fontconfig;
    bool done_with_fontconfig = false;
};

namespace {

using ReadingState = PageFontReading::State;

// On a thread of GLib's pool: fontconfig's configuration is loaded (or taken
// from its cache) there, which is most of the reading's cost.
void read_on_worker(GTask* task, gpointer, gpointer data, GCancellable*)
{
    auto& state = **static_cast<std::shared_ptr<ReadingState>*>(data);
    {
        auto const stop = state.stop.get_token();
        auto const stacks = parse_font_stacks(built_font_stack_manifest());
        // The configuration the web process's engine uses too: the default
        // one, which FONTCONFIG_FILE, the user's own configuration and fonts
        // shape.
        ConfigPtr const config { stop.stop_requested() ? nullptr : FcConfigReference(nullptr) };
        // Without either, the stacks stay as written: leaving families out
        // only saves time.
        if (stacks && config)
            state.fonts = read_page_fonts(config.get(), *stacks, state.version, stop);
    }
    g_task_return_boolean(task, TRUE);
    std::lock_guard const lock(state.mutex);
    state.done_with_fontconfig = true;
    state.left_fontconfig.notify_all();
}

void apply_on_ui_thread(GObject*, GAsyncResult* result, gpointer)
{
    auto const& state = **static_cast<std::shared_ptr<ReadingState>*>(g_task_get_task_data(G_TASK(result)));
    // Ended before it came: the view may be gone.
    if (state.stop.stop_requested())
        return;
    auto const& fonts = state.fonts;
    auto* const view = state.view;
    if (!fonts.sheet.empty()) {
        auto* const sheet = webkit_user_style_sheet_new(fonts.sheet.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
            WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
        webkit_user_content_manager_add_style_sheet(webkit_web_view_get_user_content_manager(view), sheet);
        webkit_user_style_sheet_unref(sheet);
    }
    if (!fonts.sans_serif_family.empty())
        webkit_settings_set_sans_serif_font_family(webkit_web_view_get_settings(view), fonts.sans_serif_family.c_str());
}

} // namespace

PageFontReading::PageFontReading(WebKitWebView* view, std::chrono::milliseconds bound)
    : m_state(std::make_shared<State>()), m_bound(bound)
{
    m_state->view = view;
    m_state->version = { webkit_get_major_version(), webkit_get_minor_version() };
    // No source object: the task must not keep the view, whose end the
    // owner's end comes before.
    auto* const task = g_task_new(nullptr, nullptr, apply_on_ui_thread, nullptr);
    g_task_set_task_data(task, new std::shared_ptr<State>(m_state),
        [](gpointer data) { delete static_cast<std::shared_ptr<State>*>(data); });
    g_task_run_in_thread(task, read_on_worker);
    g_object_unref(task);
}

PageFontReading::~PageFontReading()
{
    m_state->stop.request_stop();
    std::unique_lock lock(m_state->mutex);
    m_state->left_fontconfig.wait_for(lock, m_bound, [this] { return m_state->done_with_fontconfig; });
}

} // namespace vantaroks::linux_shell

// The Linux shell's web view against a real WebKitGTK engine: needs a
// display (the window tests start a virtual one). Checks what the unit tests
// of the core cannot: that the engine takes the embedded page from our
// scheme and runs it, and that it cannot be moved off the private origin.

#include "case_name.h"
#include "fonts/page_font_families.h"
#include "gobject_ptr.h"
#include "requests/embedded_files.h"
#include "web_view/construction.h"
#include "web_view/navigation_guard.h"
#include "web_view/private_origin.h"
#include "web_view/private_origin_files.h"
#include "web_view/web_context.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace vantaroks;
using namespace vantaroks::linux_shell;

namespace {

constexpr char const* identifier = "com.vantarok.net";

// Runs the main loop until `done` holds. The engine answers in its own time;
// the bound only turns a hang into a failure.
[[nodiscard]] bool run_until(std::function<bool()> const& done)
{
    bool expired = false;
    auto const deadline = g_timeout_add_seconds(
        30, [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &expired);
    while (!done() && !expired)
        g_main_context_iteration(nullptr, TRUE);
    if (!expired)
        g_source_remove(deadline);
    return done();
}

class WebView : public testing::Test {
protected:
    void SetUp() override
    {
        auto context = create_web_context(identifier, embedded_files());
        ASSERT_TRUE(context) << context.error().describe();
        m_context = std::move(context).value();

        m_web_view = construct_web_view([this] { return webkit_web_view_new_with_context(m_context.get()); });
        // The test's own observers go first, so they see every question the
        // shell's policy answers.
        g_signal_connect(m_web_view, "decide-policy", G_CALLBACK(record_decision), this);
        g_signal_connect(m_web_view, "load-changed", G_CALLBACK(record_load), this);
        confine_to_private_origin(m_web_view);

        m_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_container_add(GTK_CONTAINER(m_window), GTK_WIDGET(m_web_view));
        gtk_widget_show_all(m_window);
    }

    void TearDown() override
    {
        if (m_window)
            gtk_widget_destroy(m_window);
    }

    void load(std::string const& address)
    {
        webkit_web_view_load_uri(m_web_view, address.c_str());
        ASSERT_TRUE(run_until([&] { return finished(address); })) << "never finished loading " << address;
    }

    // Evaluates `script` in the page; its value as text.
    std::string evaluate(std::string const& script)
    {
        std::optional<std::string> outcome;
        webkit_web_view_evaluate_javascript(
            m_web_view, script.c_str(), -1, nullptr, nullptr, nullptr,
            [](GObject* view, GAsyncResult* result, gpointer data) {
                GError* raw_error = nullptr;
                GObjectPtr<JSCValue> const value {
                    webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &raw_error)
                };
                GErrorPtr const error { raw_error };
                GCharPtr const text { value ? jsc_value_to_string(value.get()) : nullptr };
                *static_cast<std::optional<std::string>*>(data)
                    = text ? std::string(text.get()) : "error: " + std::string(error ? error->message : "?");
            },
            &outcome);
        EXPECT_TRUE(run_until([&] { return outcome.has_value(); })) << "no answer to " << script;
        return outcome.value_or("");
    }

    [[nodiscard]] bool asked_about(std::string const& address) const
    {
        return std::ranges::find(m_decisions, address) != m_decisions.end();
    }

    [[nodiscard]] bool started(std::string const& address) const
    {
        return std::ranges::find(m_started, address) != m_started.end();
    }

    [[nodiscard]] bool finished(std::string const& address) const
    {
        return std::ranges::find(m_finished, address) != m_finished.end();
    }

    GObjectPtr<WebKitWebContext> m_context;
    WebKitWebView* m_web_view = nullptr;
    GtkWidget* m_window = nullptr;
    std::vector<std::string> m_decisions;
    std::vector<std::string> m_started;
    std::vector<std::string> m_finished;

private:
    static gboolean record_decision(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
        gpointer self)
    {
        if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
            auto* action = webkit_navigation_policy_decision_get_navigation_action(
                WEBKIT_NAVIGATION_POLICY_DECISION(decision));
            static_cast<WebView*>(self)->m_decisions.emplace_back(
                webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
        }
        return FALSE; // the shell decides
    }

    static void record_load(WebKitWebView* view, WebKitLoadEvent event, gpointer self)
    {
        auto* test = static_cast<WebView*>(self);
        std::string const address = webkit_web_view_get_uri(view);
        if (event == WEBKIT_LOAD_STARTED)
            test->m_started.push_back(address);
        if (event == WEBKIT_LOAD_FINISHED)
            test->m_finished.push_back(address);
    }
};

TEST_F(WebView, ShowsTheEmbeddedPageFromThePrivateOrigin)
{
    load(private_start_address());

    EXPECT_EQ(evaluate("document.title"), "vantaroks");
    EXPECT_EQ(evaluate("location.origin"), std::string(linux_private_origin));
    // The stylesheet is applied only when served as "text/css".
    EXPECT_EQ(evaluate("String(document.styleSheets.length > 0 && document.styleSheets[0].cssRules.length > 0)"),
        "true");
    // The module script runs only when served with a JavaScript type; it
    // renders into #root.
    EXPECT_TRUE(run_until([&] { return evaluate("String(document.getElementById('root').childElementCount > 0)") == "true"; }))
        << "the page's script never rendered";
}

TEST_F(WebView, TakesTheFontStacksFromTheHostsReadingAndTheStylesheetAsBuilt)
{
    PageFontReading const reading(m_web_view);
    load(private_start_address());

    // The served stylesheet is the built one, byte for byte.
    auto const css = std::ranges::find_if(embedded_files().entries(), [](auto const& e) { return e.key.ends_with(".css"); });
    ASSERT_NE(css, embedded_files().entries().end());
    auto const built = embedded_files().lookup(css->key);
    ASSERT_TRUE(built);
    EXPECT_EQ(evaluate("(() => { const r = new XMLHttpRequest(); r.open('GET', '" + std::string(css->key)
                  + "', false); r.send(); return r.responseText.length + ':' + r.responseText.includes('var(--vantaroks-font-0,'); })()"),
        std::to_string(built->size()) + ":true");

    // The reading defines the stacks, without what the machine does not have
    // (no test machine has Segoe UI), and the page's text takes them.
    auto const* const defined = "getComputedStyle(document.documentElement).getPropertyValue('--vantaroks-font-0').trim()";
    ASSERT_TRUE(run_until([&] { return !evaluate(defined).empty(); })) << "the host never defined the font stacks";
    auto const stack = evaluate(defined);
    EXPECT_EQ(stack.find("Segoe UI"), std::string::npos) << stack;
    EXPECT_NE(stack.find("sans-serif"), std::string::npos) << stack;
    EXPECT_EQ(evaluate("getComputedStyle(document.body).fontFamily"), stack);
    EXPECT_STRNE(webkit_settings_get_sans_serif_font_family(webkit_web_view_get_settings(m_web_view)), "sans-serif");
}

TEST_F(WebView, KeepsItsDataInTheApplicationsUserFolders)
{
    auto* manager = webkit_web_context_get_website_data_manager(m_context.get());
    GCharPtr const data { g_build_filename(g_get_user_data_dir(), identifier, nullptr) };
    GCharPtr const cache { g_build_filename(g_get_user_cache_dir(), identifier, nullptr) };
    EXPECT_STREQ(webkit_website_data_manager_get_base_data_directory(manager), data.get());
    EXPECT_STREQ(webkit_website_data_manager_get_base_cache_directory(manager), cache.get());
}

TEST_F(WebView, FormatsNumbersInTheUsersLanguage)
{
    // The test's main names the user's language as LANGUAGE=de_DE.
    load(private_start_address());
    EXPECT_EQ(evaluate("navigator.language"), "de-DE");
    EXPECT_EQ(evaluate("(1234.5).toLocaleString()"), "1.234,5");
}

struct Departure {
    char const* name;
    std::string address;
    bool by_the_page; // else asked for from outside the page, as a drop is
};

void PrintTo(Departure const& departure, std::ostream* out) { *out << departure.name; }

class WebViewDeparture : public WebView, public testing::WithParamInterface<Departure> { };

TEST_P(WebViewDeparture, LeavesThePageInPlace)
{
    load(private_start_address());
    auto const& departure = GetParam();

    if (departure.by_the_page)
        evaluate("location.href = '" + departure.address + "'");
    else
        webkit_web_view_load_uri(m_web_view, departure.address.c_str());
    ASSERT_TRUE(run_until([&] { return asked_about(departure.address); }));

    // A departure that went ahead would start loading before a navigation
    // asked for after it.
    auto const next = private_start_address() + "?after";
    evaluate("location.href = '" + next + "'");
    ASSERT_TRUE(run_until([&] { return finished(next) || started(departure.address); }));
    EXPECT_FALSE(started(departure.address));
    EXPECT_EQ(evaluate("location.href"), next);
}

INSTANTIATE_TEST_SUITE_P(Cases, WebViewDeparture,
    testing::Values(
        Departure { "dropped file", "file:///etc/hostname", false },
        Departure { "web page by script", "https://example.com/", true },
        Departure { "other host of our scheme", "vantaroks://elsewhere/", true }),
    testing_support::CaseName {});

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Before GLib reads them: the user's language, and user folders of the
    // test's own so the real ones stay untouched.
    g_setenv("LANGUAGE", "de_DE", TRUE);
    GCharPtr const home { g_dir_make_tmp("vantaroks-web-view-XXXXXX", nullptr) };
    if (!home)
        return 1;
    GCharPtr const data { g_build_filename(home.get(), "data", nullptr) };
    GCharPtr const cache { g_build_filename(home.get(), "cache", nullptr) };
    g_setenv("XDG_DATA_HOME", data.get(), TRUE);
    g_setenv("XDG_CACHE_HOME", cache.get(), TRUE);
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fprintf(stderr, "web_view_test: needs a display\n");
        return 1;
    }
    // The folders stay: the engine's helper processes may still write to
    // them as the test ends. The window tests run this under a TMPDIR of
    // their own and remove it when everything has ended.
    return RUN_ALL_TESTS();
}

#include "host/policies/recovery_page.hpp"

#include "host/policies/certificate_faults.hpp"
#include "host/policies/recovery_page_html.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace corvane::host {

namespace {

struct PageTexts {
    std::string_view heading;
    std::string_view message;
    std::string_view action;
};

PageTexts texts_of(RecoveryPage page)
{
    switch (page) {
    case RecoveryPage::Unreachable:
        return { "The store can\u2019t be reached",
            "Check your internet connection. The store opens by itself as soon as it can be reached.",
            "Try again" };
    case RecoveryPage::Crashed:
        return { "The page stopped unexpectedly", "Reloading the store\u2026", "Reload" };
    case RecoveryPage::Unresponsive:
        return { "The page stopped responding", "Reloading the store\u2026", "Reload" };
    case RecoveryPage::CrashedRepeatedly:
        return { "The page stopped unexpectedly",
            "It stopped several times in a row, so it is not reloaded by itself. Reload it when you "
            "are ready.",
            "Reload" };
    }
    return texts_of(RecoveryPage::Unreachable);
}

void replace_all(std::string& text, std::string_view placeholder, std::string_view value)
{
    // The search resumes behind the inserted value, so a value holding its own placeholder cannot
    // loop forever: "Reload" put in at 100 continues at 106.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

std::string render(const PageTexts& texts)
{
    std::string html(k_recovery_page_html);
    // The texts are the shell's own, free of markup.
    const std::array<std::pair<std::string_view, std::string_view>, 3> fields { {
        { "@HEADING@", texts.heading },
        { "@MESSAGE@", texts.message },
        { "@ACTION@", texts.action },
    } };
    for (const auto& [placeholder, value] : fields)
        replace_all(html, placeholder, value);
    return html;
}

} // namespace

std::string render_recovery_page(RecoveryPage page)
{
    return render(texts_of(page));
}

std::string render_certificate_page(GTlsCertificateFlags faults)
{
    const std::string message = describe_certificate_faults(faults)
        + " Nothing was sent to the store. It opens by itself as soon as its identity can be checked.";
    return render({ "The store\u2019s identity can\u2019t be checked", message, "Try again" });
}

} // namespace corvane::host

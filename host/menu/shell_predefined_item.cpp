#include "host/menu/shell_predefined_item.hpp"

#include "host/loop/c_boundary.hpp"
#include "host/menu/mnemonic_text.hpp"
#include "host/menu/shell_icon_item.hpp"

#include <webkit2/webkit2.h>

namespace corvane::host {

namespace {

struct ActionData {
    PredefinedKind kind;
    std::optional<AboutInfo> about;
};

// The window an item belongs to: its menu's attach widget (a bar or the window a context menu
// was attached to), followed up through nested menus.
GtkWindow* item_window(GtkWidget* item)
{
    // An open GtkMenu sits in a popup window of its own, so the item's toplevel would be that
    // popup; the attach widget leads back out. For an item in a submenu of a bar, the steps are
    // item, its GtkMenu, the submenu's item in the bar, whose parent is no GtkMenu, and then the
    // toplevel window.
    GtkWidget* widget = item;
    while (widget) {
        GtkWidget* parent = gtk_widget_get_parent(widget);
        if (parent && GTK_IS_MENU(parent)) {
            // Null for a menu attached to nothing, which ends the loop and gives no window.
            widget = gtk_menu_get_attach_widget(GTK_MENU(parent));
            continue;
        }
        GtkWidget* top = gtk_widget_get_toplevel(widget);
        // GTK returns the topmost ancestor even when it is not a window, hence the check.
        return GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
    }
    return nullptr;
}

// Acts on the focused widget: a web view gets the WebKit command, another widget the keybinding
// signal of the same meaning. With a null `signal`, as for select all, undo and redo, widgets
// other than web views are left alone.
void run_editing(GtkWindow* window, const char* webkit_command, const char* signal)
{
    GtkWidget* focus = window ? gtk_window_get_focus(window) : nullptr;
    if (!focus)
        return;
    if (WEBKIT_IS_WEB_VIEW(focus)) {
        webkit_web_view_execute_editing_command(WEBKIT_WEB_VIEW(focus), webkit_command);
        return;
    }
    // Emitting a signal the widget's type does not have would make GLib warn, so a focused button,
    // for example, is skipped.
    if (signal && g_signal_lookup(signal, G_OBJECT_TYPE(focus)))
        g_signal_emit_by_name(focus, signal);
}

void show_about(GtkWindow* window, const AboutInfo& about)
{
    GtkWidget* dialog = gtk_about_dialog_new();
    auto* about_dialog = GTK_ABOUT_DIALOG(dialog);
    if (about.name)
        gtk_about_dialog_set_program_name(about_dialog, about.name->c_str());
    if (about.version)
        gtk_about_dialog_set_version(about_dialog, about.version->c_str());
    if (about.comments)
        gtk_about_dialog_set_comments(about_dialog, about.comments->c_str());
    if (about.copyright)
        gtk_about_dialog_set_copyright(about_dialog, about.copyright->c_str());
    if (about.license)
        gtk_about_dialog_set_license(about_dialog, about.license->c_str());
    if (about.website)
        gtk_about_dialog_set_website(about_dialog, about.website->c_str());
    if (about.website_label)
        gtk_about_dialog_set_website_label(about_dialog, about.website_label->c_str());
    if (about.authors && !about.authors->empty()) {
        std::vector<const char*> authors;
        for (const auto& author : *about.authors)
            authors.push_back(author.c_str());
        authors.push_back(nullptr);
        gtk_about_dialog_set_authors(about_dialog, authors.data());
    }
    if (about.credits) {
        const char* credits[] = { about.credits->c_str(), nullptr };
        gtk_about_dialog_add_credit_section(about_dialog, "Credits", credits);
    }
    if (about.icon) {
        if (GtkWidget* image = menu_icon_image(*about.icon)) {
            g_object_ref_sink(image);
            gtk_about_dialog_set_logo(about_dialog, gtk_image_get_pixbuf(GTK_IMAGE(image)));
            g_object_unref(image);
        }
    }
    if (window)
        gtk_window_set_transient_for(GTK_WINDOW(dialog), window);
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(dialog);
}

void run_action(GtkMenuItem* item, gpointer data)
{
    const auto& action = *static_cast<const ActionData*>(data);
    GtkWindow* window = item_window(GTK_WIDGET(item));
    switch (action.kind) {
    case PredefinedKind::Copy:
        return run_editing(window, WEBKIT_EDITING_COMMAND_COPY, "copy-clipboard");
    case PredefinedKind::Cut:
        return run_editing(window, WEBKIT_EDITING_COMMAND_CUT, "cut-clipboard");
    case PredefinedKind::Paste:
        return run_editing(window, WEBKIT_EDITING_COMMAND_PASTE, "paste-clipboard");
    case PredefinedKind::SelectAll:
        return run_editing(window, WEBKIT_EDITING_COMMAND_SELECT_ALL, nullptr);
    case PredefinedKind::Undo:
        return run_editing(window, WEBKIT_EDITING_COMMAND_UNDO, nullptr);
    case PredefinedKind::Redo:
        return run_editing(window, WEBKIT_EDITING_COMMAND_REDO, nullptr);
    case PredefinedKind::Minimize:
        if (window)
            gtk_window_iconify(window);
        return;
    case PredefinedKind::Fullscreen:
        if (window) {
            GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window));
            bool full = native && (gdk_window_get_state(native) & GDK_WINDOW_STATE_FULLSCREEN);
            full ? gtk_window_unfullscreen(window) : gtk_window_fullscreen(window);
        }
        return;
    case PredefinedKind::Hide:
        if (window)
            gtk_widget_hide(GTK_WIDGET(window));
        return;
    case PredefinedKind::CloseWindow:
        if (window)
            gtk_window_close(window);
        return;
    case PredefinedKind::Quit: {
        // Every window goes through its ordinary close; the shell exits when none is left.
        GList* windows = gtk_window_list_toplevels();
        for (GList* each = windows; each; each = each->next) {
            if (GTK_IS_APPLICATION_WINDOW(each->data))
                gtk_window_close(GTK_WINDOW(each->data));
        }
        g_list_free(windows);
        return;
    }
    case PredefinedKind::About:
        return show_about(window, action.about.value_or(AboutInfo {}));
    default:
        return;
    }
}

void on_activate(GtkMenuItem* item, gpointer data)
{
    // No exception may cross back into GTK's signal emission.
    try {
        run_action(item, data);
    } catch (...) {
    }
}

void free_action(gpointer data, GClosure*)
{
    delete static_cast<ActionData*>(data);
}

} // namespace

ShellPredefinedItem::ShellPredefinedItem(
    PredefinedKind kind, std::string text, std::optional<AboutInfo> about)
    : MenuEntry(std::nullopt, std::move(text), MenuEntryState::Enabled)
    , m_kind(kind)
    , m_about(std::move(about))
{
}

std::shared_ptr<ShellPredefinedItem> ShellPredefinedItem::create(
    PredefinedKind kind, std::string text, std::optional<AboutInfo> about)
{
    return std::shared_ptr<ShellPredefinedItem>(
        new ShellPredefinedItem(kind, std::move(text), std::move(about)));
}

GtkWidget* ShellPredefinedItem::build_gtk_item(GtkAccelGroup*) const
{
    if (m_kind == PredefinedKind::Separator)
        return gtk_separator_menu_item_new();
    GtkWidget* item = gtk_menu_item_new_with_mnemonic(to_gtk_mnemonic(text()).c_str());
    gtk_widget_set_sensitive(item, is_enabled());
    g_signal_connect_data(item, "activate", G_CALLBACK(guarded<on_activate>),
        new ActionData { m_kind, m_about }, free_action, GConnectFlags(0));
    return item;
}

} // namespace corvane::host

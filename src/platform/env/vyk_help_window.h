// The help window of the environment library: apart from vyk_help.h, so that the libraries below
// the window, which include that one, reach no widget type.
#pragma once

class QWidget;
// The help window for a topic, titled and placed over the window it belongs to, not yet shown;
// null without a widget application.
QWidget* Helpview_window(const char* topic);

// The one way a failed command reaches the user. Every handler runs inside Guarded: a failure
// ends the handler where it was thrown, keeps what it had changed, and shows the error box;
// then the program goes on. No exception may leave a handler into Qt's event loop.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QMessageBox;

namespace app {

// Shows the modal error box: title "Linkfang", the message and a full stop (always added),
// the stop icon, one OK button.
void ShowErrorBox(const QString& message);

// Runs body and shows whatever failure it throws in the error box.
void Guarded(const std::function<void()>& body) noexcept;

// Connects signal to a guarded call of handler.
template <typename Sender, typename Signal>
void ConnectGuarded(Sender* sender, Signal signal, QObject* context,
                    std::function<void()> handler) {
  QObject::connect(sender, signal, context, [handler = std::move(handler)] { Guarded(handler); });
}

// Every message box of the program is shown by RunMessageBox. A test replaces the runner to
// read a box instead of blocking on it; an empty runner restores exec(). Returns the previous.
using MessageBoxRunner = std::function<void(QMessageBox&)>;
MessageBoxRunner SetMessageBoxRunner(MessageBoxRunner runner);
void RunMessageBox(QMessageBox& box);

}  // namespace app

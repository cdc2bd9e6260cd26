/*
 * Relays TCP connections between app and server on a thread of its own, so that a test can break
 * them while it blocks. An accepted connection is paired with a new one to the server, and bytes
 * are poured both ways. Listeners and sockets hang in one object tree, which the thread alone
 * touches.
 */
#include "e2e/driver/cable.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace piecemeal::e2e {
namespace {

constexpr auto NEAR_END = "127.0.0.2";

// One direction; a connection needs two calls. When one end closes, the other sends what it still
// has to write and then closes too.
void Pour(QTcpSocket* _from, QTcpSocket* _to) {
  QObject::connect(_from, &QTcpSocket::readyRead, _to, [=] { _to->write(_from->readAll()); });
  QObject::connect(_from, &QTcpSocket::disconnected, _to, &QTcpSocket::disconnectFromHost);
}

}  // namespace

Cable::Cable(const RunningServer& _server) : ports(_server.GetPorts()) {
  // Calls queued to the mailbox run on the thread it belongs to, so this precedes the first
  // RunOnThread.
  mailbox.moveToThread(&thread);
  thread.start();
  RunOnThread([this] {
    listeners = std::make_unique<QObject>();
    for (const quint16 port : {ports.http, ports.game}) Forward(port);
  });
}

Cable::~Cable() {
  // Sockets must be destroyed on their own thread, and while its event loop runs: after quit this
  // blocking call would never return.
  RunOnThread([this] { listeners.reset(); });
  thread.quit();
  thread.wait();
}

QString Cable::Url() const { return QString("http://%1:%2/").arg(NEAR_END).arg(ports.http); }

void Cable::Cut() {
  RunOnThread([this] {
    cut = true;
    // Accepted sockets and those to the server are both descendants of a listener, so the search
    // finds both ends.
    for (QTcpSocket* socket : listeners->findChildren<QTcpSocket*>()) socket->abort();
  });
}

void Cable::Mend() {
  RunOnThread([this] { cut = false; });
}

void Cable::Forward(quint16 _port) {
  auto* listener = new QTcpServer(listeners.get());
  QObject::connect(listener, &QTcpServer::pendingConnectionAvailable, [this, listener, _port] {
    QTcpSocket* app = listener->nextPendingConnection();
    if (cut) return app->abort();
    auto* server = new QTcpSocket(listener);
    Pour(app, server);
    Pour(server, app);
    server->connectToHost(QHostAddress::LocalHost, _port);
  });
  if (!listener->listen(QHostAddress(NEAR_END), _port)) {
    qFatal("The cable cannot listen: %s", qPrintable(listener->errorString()));
  }
}

void Cable::RunOnThread(const std::function<void()>& _work) {
  // Returns when the work is done, so the members it uses need no lock. Called from the thread
  // itself it would deadlock, which is why Forward is run inside the work and does not call it.
  QMetaObject::invokeMethod(&mailbox, _work, Qt::BlockingQueuedConnection);
}

}  // namespace piecemeal::e2e

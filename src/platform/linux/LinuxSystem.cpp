// LinuxSystem.cpp - mains power, sound, opening the saver and priority on Linux.
#include "platform/linux/LinuxSystem.h"

#include <canberra.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QProcess>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/linux/LinuxReport.h"
#include "platform/linux/LinuxText.h"

namespace kes::lnx {

// ---- power ----

namespace {
const char* kService = "org.freedesktop.UPower";
const char* kPath = "/org/freedesktop/UPower";
}  // namespace

uint8_t SysfsLineStatus() {
    QDir dir("/sys/class/power_supply");
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        std::ifstream type((dir.filePath(name) + "/type").toStdString());
        std::string t;
        if (!(type >> t) || t != "Mains") continue;
        std::ifstream online((dir.filePath(name) + "/online").toStdString());
        int v = -1;
        if (online >> v) return v ? 1 : 0;
    }
    return 255;
}

PowerWatch::PowerWatch(MessageQueue& q) : queue_(q) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (bus.isConnected()) {
        QDBusInterface up(kService, kPath, kService, bus);
        upower_ = up.isValid();
        if (upower_)
            bus.connect(kService, kPath, "org.freedesktop.DBus.Properties", "PropertiesChanged", this,
                        SLOT(PropertiesChanged(QString, QVariantMap, QStringList)));
    }
    if (!upower_) {
        // Without UPower the kernel's view is read every few seconds.
        lastSysfs_ = SysfsLineStatus();
        QObject::connect(&poll_, &QTimer::timeout, [this] { PollSysfs(); });
        poll_.start(5000);
    }
}

void PowerWatch::PropertiesChanged(const QString& iface, const QVariantMap& changed, const QStringList&) {
    if (iface == kService && changed.contains("OnBattery")) queue_.Post(plat::MessageKind::PowerChange);
}

void PowerWatch::PollSysfs() {
    uint8_t now = SysfsLineStatus();
    if (now == lastSysfs_) return;
    lastSysfs_ = now;
    queue_.Post(plat::MessageKind::PowerChange);
}

std::optional<uint8_t> PowerWatch::LineStatus() {
    if (upower_) {
        QDBusInterface props(kService, kPath, "org.freedesktop.DBus.Properties", QDBusConnection::systemBus());
        QDBusReply<QDBusVariant> r = props.call("Get", kService, "OnBattery");
        if (r.isValid()) return r.value().variant().toBool() ? 0 : 1;
    }
    return SysfsLineStatus();
}

// ---- sound ----

void SoundPlayer::Destroy::operator()(ca_context* ca) const { ca_context_destroy(ca); }

SoundPlayer::SoundPlayer() {
    ca_context* ca = nullptr;
    if (ca_context_create(&ca) != CA_SUCCESS) return;
    ca_.reset(ca);
    ca_context_change_props(ca, CA_PROP_APPLICATION_NAME, "Kestrune", nullptr);
}

void SoundPlayer::Play(const std::string& path) {
    int r = CA_ERROR_NOTAVAILABLE;
    if (ca_) {
        ca_context_cancel(ca_.get(), 1);  // a new sound replaces the one playing
        r = ca_context_play(ca_.get(), 1, CA_PROP_MEDIA_FILENAME, path.c_str(), nullptr);
    }
    Trace("sound " + path + ": " + (r == CA_SUCCESS ? "playing" : ca_strerror(r)));
    // Said once: a machine without sound stays without it.
    if (r != CA_SUCCESS) ReportFailure("cannot play", path + ": " + ca_strerror(r));
}

// ---- the saver ----

namespace {
// A saver that cannot be started is said once per entry: F4 pressed again, or the next still minutes, would
// only repeat it. The program itself reports nothing of it.
void SaverFailed(const std::string& text, const std::string& why) {
    ReportFailure("cannot start the screen saver \"" + text + "\":", why);
}

std::string MissingProgram(const QString& program) {
    std::string name = ToUtf8(program);
    // The desktop's own tools come in one package that a minimal system may lack.
    return name + ": no such program" + (program.startsWith("xdg-") ? " (it comes with xdg-utils)" : "");
}
}  // namespace

bool OpenOrRun(const std::string& text) {
    QString entry = ToQString(text).trimmed();
    bool ok = false;
    struct stat st {};
    if (entry.isEmpty()) {
        ok = false;
    } else if (::stat(entry.toLocal8Bit().constData(), &st) == 0 && S_ISREG(st.st_mode) &&
               ::access(entry.toLocal8Bit().constData(), X_OK) == 0) {
        ok = QProcess::startDetached(entry, {});
        if (!ok) SaverFailed(text, "it does not run");
    } else if (::stat(entry.toLocal8Bit().constData(), &st) == 0) {
        // The desktop's handler, not waited for: xdg-open may take seconds to hand the file
        // over, and the tray and hotkeys must answer meanwhile. Whether it found a handler
        // comes later, in its exit code; the child is reaped as it ends.
        auto* open = new QProcess;
        open->setProcessChannelMode(QProcess::ForwardedChannels);
        QObject::connect(open, &QProcess::finished, [open, text](int code, QProcess::ExitStatus how) {
            if (how != QProcess::NormalExit || code != 0) {
                Trace("open " + text + ": xdg-open ended with " + std::to_string(code));
                SaverFailed(text, "xdg-open found no program for it (it ended with " + std::to_string(code) + ")");
            }
            open->deleteLater();
        });
        open->start("xdg-open", {entry});
        ok = open->waitForStarted(5000);  // the exec itself, which fails at once without xdg-open
        if (!ok) {
            delete open;
            SaverFailed(text, MissingProgram("xdg-open"));
        }
    } else {
        // A command line, split as a shell would split words, run without a shell.
        QStringList words = QProcess::splitCommand(entry);
        if (words.isEmpty()) {
            ok = false;
        } else {
            QString program = words.takeFirst();
            ok = QProcess::startDetached(program, words);
            if (!ok) SaverFailed(text, MissingProgram(program));
        }
    }
    if (entry.isEmpty()) SaverFailed(text, "the entry is empty");
    Trace("open " + text + ": " + (ok ? "ok" : "failed"));
    return ok;
}

// ---- priority ----

void SetRealtime(bool on) {
    sched_param p{};
    int policy = SCHED_OTHER;
    if (on) {
        policy = SCHED_RR;
        p.sched_priority = sched_get_priority_min(SCHED_RR);
    }
    if (sched_setscheduler(0, policy, &p) != 0 && on)
        ReportFailure("real-time priority not granted; staying at normal priority", std::string("(") +
                                                                                      std::strerror(errno) + ")");
    Trace(std::string("priority ") + (on ? "realtime" : "normal"));
}

}  // namespace kes::lnx

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Hourglide developers

"""A minimal StatusNotifierWatcher for benchmarks: records when each item registers and, like a panel
host, re-reads an item's label whenever it announces a new tooltip.

usage: sni-watcher.py LOGFILE   (one line per registration: "<unix ms> <service>")
"""
import sys
import time

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"


class Watcher(dbus.service.Object):
    def __init__(self, bus, log_path):
        super().__init__(bus, "/StatusNotifierWatcher")
        self.bus = bus
        self.log_path = log_path
        self.items = []

    @dbus.service.method(WATCHER, in_signature="s", out_signature="", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        with open(self.log_path, "a") as log:
            log.write(f"{time.time_ns() // 1_000_000} {service}\n")
        self.items.append(str(service))
        self.bus.add_signal_receiver(
            lambda: self.read_label(service), signal_name="NewToolTip", dbus_interface=ITEM, bus_name=sender
        )

    @dbus.service.method(WATCHER, in_signature="s", out_signature="")
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.GetAll(interface)[name]

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return {
            "RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
            "IsStatusNotifierHostRegistered": True,
            "ProtocolVersion": dbus.Int32(0),
        }

    def read_label(self, service):
        item = self.bus.get_object(service, "/StatusNotifierItem")
        item.Get(ITEM, "XAyatanaLabel", dbus_interface=dbus.PROPERTIES_IFACE)


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    watcher = Watcher(bus, sys.argv[1])
    name = dbus.service.BusName(WATCHER, bus)
    GLib.MainLoop().run()
    del name, watcher


if __name__ == "__main__":
    main()

// Forced include for the backend sources: the Qt headers they all use.
#pragma once
#include <QtCore>
#include <QtGui>
#include <QtWidgets>

# Mends moc's description of our classes where Qt 6.4's QML tools can't follow it. Only qmllint is affected.

# They look for a base class under the name as written, without the namespace around it.
/"superClasses"/,/\]/ s/"name": "(([A-PR-Z]|Q[a-z])\w*)"/"name": "piecemeal::\1"/

# They know no picture type.
s/"type": "QImage"/"type": "QVariant"/

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
<name/>
<message id="General/no"><source/><translation>No</translation></message>
<message id="General/okay"><source/><translation>OK</translation></message>
<message id="General/yes"><source/><translation>Yes</translation></message>
</context>
</TS>

<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="Water_Lake" tilewidth="32" tileheight="32" tilecount="12" columns="4">
 <image source="Water_Lake.pnga" width="128" height="96"/>
 <tile id="0"><properties><property name="type" value="WATER"/></properties></tile>
 <tile id="1"><properties><property name="type" value="WATER"/></properties></tile>
 <tile id="2"><properties><property name="type" value="WATER"/></properties></tile>
 <tile id="3"><properties><property name="type" value="WATER"/></properties></tile>
 <tile id="4"><properties><property name="type" value="WATER"/></properties></tile>
 <tile id="5"><properties><property name="type" value="WATER"/></properties></tile>
 <tile id="6"><properties><property name="type" value="WATER"/></properties></tile>
 <tile id="7"><properties><property name="type" value="WATER"/></properties></tile>
 <tile id="8"><properties><property name="type" value="WATER"/></properties></tile>
 <tile id="9"><properties><property name="type" value="WATER"/></properties></tile>
 <tile id="10"><properties><property name="type" value="WATER"/></properties></tile>
 <tile id="11"><properties><property name="type" value="WATER"/></properties></tile>
</tileset>

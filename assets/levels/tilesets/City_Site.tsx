<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="City_Site" tilewidth="32" tileheight="32" tilecount="24" columns="8">
 <image source="City_Site.png" width="256" height="96"/>
 <tile id="0"><properties><property name="type" value="THROUGH_TOP"/></properties></tile>
 <tile id="1"><properties><property name="type" value="THROUGH_TOP"/></properties></tile>
 <tile id="2"><properties><property name="type" value="THROUGH_TOP"/></properties></tile>
 <tile id="3"><properties><property name="type" value="THROUGH_TOP"/></properties></tile>
 <tile id="4"><properties><property name="type" value="THROUGH_TOP"/></properties></tile>
 <tile id="5"><properties><property name="type" value="THROUGH_TOP"/></properties></tile>
 <tile id="6"><properties><property name="type" value="THROUGH_TOP"/></properties></tile>
 <tile id="7"><properties><property name="type" value="THROUGH_TOP"/></properties></tile>
 <tile id="8"><properties><property name="type" value="SOLID"/></properties></tile>
 <tile id="9"><properties><property name="type" value="SOLID"/></properties></tile>
 <tile id="10"><properties><property name="type" value="SOLID"/></properties></tile>
 <tile id="11"><properties><property name="type" value="SOLID"/></properties></tile>
 <tile id="12"><properties><property name="type" value="SOLID"/></properties></tile>
 <tile id="13"><properties><property name="type" value="SOLID"/></properties></tile>
 <tile id="14"><properties><property name="type" value="SOLID"/></properties></tile>
 <tile id="15"><properties><property name="type" value="SOLID"/></properties></tile>
 <tile id="16"><properties><property name="type" value="NONSOLID"/></properties></tile>
 <tile id="17"><properties><property name="type" value="NONSOLID"/></properties></tile>
 <tile id="18"><properties><property name="type" value="NONSOLID"/></properties></tile>
 <tile id="19"><properties><property name="type" value="NONSOLID"/></properties></tile>
 <tile id="20"><properties><property name="type" value="NONSOLID"/></properties></tile>
 <tile id="21"><properties><property name="type" value="NONSOLID"/></properties></tile>
 <tile id="22"><properties><property name="type" value="NONSOLID"/></properties></tile>
 <tile id="23"><properties><property name="type" value="NONSOLID"/></properties></tile>
</tileset>
